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

    // Removes the depth component of a body's velocity (shared with Ragdoll).
    static void ClearDepthVelocity(engine::Rigidbody& body);

    void FixedUpdate() override;
};

} // namespace sandbox
