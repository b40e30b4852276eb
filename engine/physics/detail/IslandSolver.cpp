/*
 * Decides how many iterations Bullet's solver spends on each group it is handed. solveGroup looks
 * for a joint, or for a manifold with contacts between two bodies that both move; either one
 * passes the caller's settings through unchanged. Otherwise the same base solver runs on a copy of
 * the settings with a lower count.
 */
#include "engine/physics/detail/IslandSolver.h"

#include <algorithm>

namespace engine::detail {
namespace {

bool Moves(const btCollisionObject& object) {
    return !object.isStaticOrKinematicObject();
}

bool HasStack(btPersistentManifold* const* manifolds, int count) {
    return std::any_of(manifolds, manifolds + count, [](const btPersistentManifold* manifold) {
        return manifold->getNumContacts() > 0 && Moves(*manifold->getBody0()) &&
               Moves(*manifold->getBody1());
    });
}

} // namespace

btScalar IslandSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                  btDispatcher* dispatcher) {
    if (numConstraints > 0 || HasStack(manifolds, numManifolds)) {
        return btSequentialImpulseConstraintSolver::solveGroup(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
            debugDrawer, dispatcher);
    }
    btContactSolverInfo single = info;
    // Integer division: 40 iterations at 4 sweeps become 10, while 3 at 4 become 0, which the max
    // lifts to 1. sweeps_ must not be zero.
    single.m_numIterations = std::max(1, info.m_numIterations / sweeps_);
    return btSequentialImpulseConstraintSolver::solveGroup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, single,
        debugDrawer, dispatcher);
}

} // namespace engine::detail
