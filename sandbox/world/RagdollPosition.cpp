#include "sandbox/world/RagdollPosition.h"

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

void RagdollPosition::FixedUpdate() {
    ClearDepthVelocity(Required(pivot, *this, "pivot"));
}

} // namespace sandbox
