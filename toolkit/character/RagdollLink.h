#pragma once
// One animated bone paired with its namesake in a physical ragdoll.

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace toolkit {

struct RagdollLink {
    engine::Ref<engine::Transform> AnimatorBone;
    engine::Ref<engine::Transform> RagdollBone;
    engine::Ref<engine::Rigidbody> Rigidbody; // the ragdoll bone's, or none
    engine::Ref<engine::Collider> Collider;   // the ragdoll bone's, or none

    // Without a body nothing happens. Otherwise the body's kinematic flag and velocity are set,
    // and its collider is enabled, or with `disableKinematicCollider` enabled only while the
    // body is dynamic.
    void SetKinematic(bool isKinematic, const engine::Vector3& StartVelocity,
                      bool disableKinematicCollider) const;
};

} // namespace toolkit
