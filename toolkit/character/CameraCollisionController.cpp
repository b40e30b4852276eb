/*
 * Keeps a flat list of the colliders in an avatar's hierarchy and answers whether a given one
 * belongs to it. The list is a snapshot, rebuilt at Start and when the children change; after
 * other changes, UpdateAvatarColliders must be called.
 */
#include "toolkit/character/CameraCollisionController.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& CameraCollisionController::StaticType() {
    using C = CameraCollisionController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "CameraCollisionController", [](engine::TypeBuilder<C>& t) {
            t.Field("avatarColliders", &C::avatarColliders)
                .Method("UpdateAvatarColliders", &C::UpdateAvatarColliders);
        });
    return type;
}

void CameraCollisionController::UpdateAvatarColliders() {
    // Starting from empty drops colliders that have left the hierarchy and avoids duplicates.
    avatarColliders.clear();
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) {
        avatarColliders.emplace_back(collider);
    }
}

bool CameraCollisionController::IsAvatarCollider(const engine::Collider* collider) const {
    // Compares addresses in a linear scan, so the cost grows with the avatar's collider count.
    return std::ranges::any_of(avatarColliders, [collider](const engine::Ref<engine::Collider>& c) {
        return c.get() == collider;
    });
}

void CameraCollisionController::Start() {
    UpdateAvatarColliders();
}

void CameraCollisionController::OnTransformChildrenChanged() {
    UpdateAvatarColliders();
}

} // namespace toolkit
