/*
 * Holds a body to a depth plane in two independent ways: one cancels its z velocity, the other
 * moves its position part of the way back. This component's own FixedUpdate uses only the first.
 */
#include "sandbox/world/RagdollPosition.h"

#include "engine/core/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& RagdollPosition::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<RagdollPosition, Behaviour>(
        "RagdollPosition",
        [](engine::TypeBuilder<RagdollPosition>& t) { t.Field("pivot", &RagdollPosition::pivot); });
    return type;
}

void RagdollPosition::ClearDepthVelocity(engine::Rigidbody& body) {
    const engine::Vector3 velocity = body.velocity();
    body.SetVelocity({velocity.x, velocity.y, 0.0f});
}

void RagdollPosition::PullToDepth(engine::Rigidbody& body, float depth, float rate) {
    // A 0.02 s step at rate 5 gives 0.1, so a body 1 m off the plane ends 0.9 m off. The clamp
    // stops a step longer than 0.2 s at that rate from overshooting.
    const float t = engine::Mathf::Clamp01(engine::Time::fixedDeltaTime() * rate);
    const engine::Vector3 current = body.position();
    const engine::Vector3 plane{current.x, current.y, depth};
    body.SetPosition(current + (plane - current) * t);
}

void RagdollPosition::FixedUpdate() {
    ClearDepthVelocity(Required(pivot, *this, "pivot"));
}

} // namespace sandbox
