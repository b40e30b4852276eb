#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Adds its forces to the object's Rigidbody in every fixed step.
class ConstantForce : public Component {
    ENGINE_COMPONENT(ConstantForce, Component)
public:
    Vector3 force;          // N, world space
    Vector3 relativeForce;  // N, body space
    Vector3 torque;         // N·m, world space
    Vector3 relativeTorque; // N·m, body space

    void FixedUpdate() override;
};

} // namespace engine
