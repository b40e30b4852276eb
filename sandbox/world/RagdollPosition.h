#pragma once
// Keeps a pivot in its depth plane: no drift in z by itself.

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Behaviour.h"

namespace sandbox {

class RagdollPosition : public engine::Behaviour {
    ENGINE_COMPONENT(RagdollPosition, engine::Behaviour)
public:
    engine::Ref<engine::Rigidbody> pivot;

    // Removes the depth component of a body's velocity (shared with Ragdoll and props).
    static void ClearDepthVelocity(engine::Rigidbody& body);
    // One fixed step of easing a body back to the plane z = `depth`: a fraction
    // min(1, step length × `rate`) of the remaining distance, x and y untouched.
    static void PullToDepth(engine::Rigidbody& body, float depth, float rate);

    void FixedUpdate() override;
};

} // namespace sandbox
