/*
 * Rebuilds the island partition for a step. Bodies that can move get consecutive tags, a
 * union-find of that size is set up, and touching manifolds, predictive manifolds and enabled
 * joints then merge its entries. Bullet finally writes the merged roots back to the objects. The
 * order matters, because the tags are indices into the union-find.
 */
#include "engine/physics/detail/IslandWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine::detail {

namespace {

bool Moves(const btCollisionObject& object) {
    return !object.isStaticOrKinematicObject();
}

} // namespace

// Both bodies need a tag from the current pass. Static and kinematic ones get none, so callers
// filter them out first.
void IslandWorld::Unite(const btCollisionObject& a, const btCollisionObject& b) {
    getSimulationIslandManager()->getUnionFind().unite(a.getIslandTag(), b.getIslandTag());
}

void IslandWorld::calculateSimulationIslands() {
    // Island tags as Bullet numbers them: moving bodies in array order.
    int tags = 0;
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject& object = *m_collisionObjects[i];
        if (!object.isStaticOrKinematicObject()) {
            // storeIslandActivationState counts moving bodies again in this same array order, so
            // skipping or reordering any here would give bodies another body's island.
            object.setIslandTag(tags++);
        }
        object.setCompanionId(-1);
        object.setHitFraction(1);
    }
    getSimulationIslandManager()->initUnionFind(tags);
    for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *m_dispatcher1->getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        // Triggers touch without pushing: they join no island.
        if (manifold.getNumContacts() > 0 && a.mergesSimulationIslands() &&
            b.mergesSimulationIslands()) {
            Unite(a, b);
        }
    }
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        const btCollisionObject& a = *m_predictiveManifolds[i]->getBody0();
        const btCollisionObject& b = *m_predictiveManifolds[i]->getBody1();
        if (Moves(a) && Moves(b)) {
            Unite(a, b);
        }
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint& joint = *m_constraints[i];
        if (joint.isEnabled() && Moves(joint.getRigidBodyA()) && Moves(joint.getRigidBodyB())) {
            Unite(joint.getRigidBodyA(), joint.getRigidBodyB());
        }
    }
    getSimulationIslandManager()->storeIslandActivationState(this);
}

} // namespace engine::detail
