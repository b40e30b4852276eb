/*
 * Dismember goes from the collision data to the touched collider, and from there to the limb's
 * joint watcher and the ragdoll above it. Missing data, collider or watcher ends it without
 * effect.
 */
#include "toolkit/character/CollisionDismembermentPhysics.h"

#include "engine/scene/SceneObject.h"
#include "toolkit/character/CharacterRagdollPhysics.h"
#include "toolkit/character/JointDismemberPhysics.h"

namespace toolkit {

const engine::TypeInfo& CollisionDismembermentPhysics::StaticType() {
    using C = CollisionDismembermentPhysics;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "CollisionDismembermentPhysics",
        [](engine::TypeBuilder<C>& t) { t.Method("Dismember", &C::Dismember); });
    return type;
}

void CollisionDismembermentPhysics::Dismember(
    engine::Ref<ObjectCollisionPhysics::CollisionData> data) {
    engine::Collider* other = data ? data->OtherCollider.get() : nullptr;
    auto* limb = other ? other->GetComponent<JointDismemberPhysics>() : nullptr;
    if (!limb) {
        return;
    }
    limb->BreakJoint();
    // Searched from the touched collider, not from this object, so the limb may belong to another
    // character. With no ragdoll above, the joint request still stands.
    if (auto* ragdoll = other->GetComponentInParent<CharacterRagdollPhysics>(true)) {
        ragdoll->DetachCollider(data->OtherCollider);
    }
}

} // namespace toolkit
