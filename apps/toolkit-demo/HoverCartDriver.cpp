/*
 * Steers a Rigidbody from two named avatar axes. Awake caches both components, and each
 * FixedUpdate blends the velocity toward the throttle target and sets the turn rate outright.
 */
#include "apps/toolkit-demo/HoverCartDriver.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace toolkit_demo {

const engine::TypeInfo& HoverCartDriver::StaticType() {
    using C = HoverCartDriver;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "HoverCartDriver", [](engine::TypeBuilder<C>& t) {
            t.Field("ThrottleAxis", &C::ThrottleAxis)
                .Field("SteerAxis", &C::SteerAxis)
                .Field("Speed", &C::Speed)
                .Field("TurnSpeed", &C::TurnSpeed)
                .Field("Acceleration", &C::Acceleration);
        });
    return type;
}

void HoverCartDriver::Awake() {
    avatar_ = GetComponent<toolkit::AvatarOverallInput>();
    body_ = GetComponent<engine::Rigidbody>();
}

void HoverCartDriver::FixedUpdate() {
    // A component that Awake did not find surfaces here, at a physics step, as an exception naming
    // the object.
    if (!avatar_ || !body_) {
        throw std::logic_error("HoverCartDriver on \"" + name() +
                               "\" needs an AvatarOverallInput and a Rigidbody beside it");
    }
    const float throttle = avatar_->Input(ThrottleAxis).Axis;
    const float steer = avatar_->Input(SteerAxis).Axis;
    const engine::Vector3 target = transform().forward() * (throttle * Speed);
    const engine::Vector3 current = body_->velocity();
    // The cap stops a long step from overshooting the target. With the defaults and a 0.02 s step
    // the share is 0.06, so full throttle from rest gives 8 * 0.06 = 0.48 units per second after
    // one step.
    const float share = std::min(1.0f, Acceleration * engine::Time::fixedDeltaTime());
    body_->SetVelocity(current + (target - current) * share);
    body_->SetAngularVelocity({0, steer * TurnSpeed * engine::Mathf::Deg2Rad, 0});
}

} // namespace toolkit_demo
