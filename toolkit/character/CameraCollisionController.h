#pragma once
// Marks an avatar's root for the view camera and lists the colliders at and below it, which the
// camera's casts ignore.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class CameraCollisionController : public engine::Behaviour {
    ENGINE_COMPONENT(CameraCollisionController, engine::Behaviour)
public:
    // Every collider on this object and below, inactive ones included.
    std::vector<engine::Ref<engine::Collider>> avatarColliders;

    void UpdateAvatarColliders();
    bool IsAvatarCollider(const engine::Collider* collider) const;

    void Start() override;
    void OnTransformChildrenChanged() override;
};

} // namespace toolkit
