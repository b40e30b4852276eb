#pragma once
// Drives the demo's hovering cart from its avatar's inputs: the throttle axis pushes it along
// its heading toward Speed, the steer axis turns it. The cart's body keeps its height and stays
// upright through its constraints; gravity is off.

#include <string>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/character/AvatarOverallInput.h"

namespace toolkit_demo {

class HoverCartDriver : public engine::Behaviour {
    ENGINE_COMPONENT(HoverCartDriver, engine::Behaviour)
public:
    std::string ThrottleAxis = "Throttle";
    std::string SteerAxis = "Steer";
    float Speed = 8.0f;        // units per second at full throttle
    float TurnSpeed = 90.0f;   // degrees per second at full steer
    float Acceleration = 3.0f; // share of the speed difference made up per second

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<toolkit::AvatarOverallInput> avatar_; // on the same object
    engine::Ref<engine::Rigidbody> body_;             // on the same object
};

} // namespace toolkit_demo
