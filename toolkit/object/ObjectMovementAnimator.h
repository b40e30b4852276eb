#pragma once
// Feeds the measured velocity of RootTransform into the animator on its
// object: each fixed step measures the world velocity (m/s) from the former
// position rebuilt through the former parent's present pose, so moving with a
// moving parent or changing parents counts no velocity; each frame writes it,
// in RootTransform's local axes (direction only), to three float parameters
// damped by the time held in a fourth.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Transform.h"

namespace toolkit {

class ObjectMovementAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectMovementAnimator, engine::Behaviour)
public:
    engine::Ref<engine::Transform> RootTransform; // whose movement is measured
    std::string VelocityXName = "DX";
    std::string VelocityYName = "DY";
    std::string VelocityZName = "DZ";
    std::string DampTimeName = "MovementDamp"; // float parameter holding the damping time, s

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Record(const engine::Transform& root);

    engine::Ref<engine::Animator> animator;
    engine::Vector3 lastPosition; // RootTransform's local position at the last step
    engine::Ref<engine::Transform> lastParent;
    bool hadParent = false;
    engine::Vector3 velocity; // world, m/s
};

} // namespace toolkit
