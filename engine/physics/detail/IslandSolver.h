#pragma once
// Bullet's sequential-impulse solver, one island at a time, giving the full
// sweeps only to islands that need them: those with joints, or with a contact
// between two moving bodies (stacks and piles, where positional friction rows
// converge slowly). An island of bodies that only touch static ground is
// solved with one sweep per iteration, as Bullet would by default.

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class IslandSolver : public btSequentialImpulseConstraintSolver {
public:
    // `sweeps` of the world's iteration count are one iteration (see WorldImpl.h).
    explicit IslandSolver(int sweeps) : sweeps_(sweeps) {}

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

private:
    int sweeps_;
};

} // namespace engine::detail
