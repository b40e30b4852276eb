#pragma once
// Walks and jumps a rigid-body character from its avatar inputs: it moves along the heading of
// the view's look rotation, tests for ground with a short ray along its own down axis, and
// turns its body to the view's yaw every frame.

#include <string>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"
#include "toolkit/character/AvatarOverallInput.h"

namespace toolkit {

class CharacterBasicController : public engine::Behaviour {
    ENGINE_COMPONENT(CharacterBasicController, engine::Behaviour)
public:
    static constexpr float kGroundRayLift = 0.1f;   // units above the object's position
    static constexpr float kGroundRayLength = 0.2f; // units

    std::string MovementDirection = "Movement"; // the avatar's Direction input
    std::string JumpButton = "Jump";            // the avatar's Button input
    float MoveSpeed = 2.0f;                     // units per second at full deflection
    float JumpPower = 5.0f;                     // units per second upward
    bool isGrounded = false;
    engine::SceneEvent<> OnLand;
    engine::SceneEvent<> OnAirborne;

    bool IsGrounded() const { return isGrounded; }
    // Raises OnLand or OnAirborne on a change, then stores.
    void SetIsGrounded(bool grounded);
    engine::Ref<AvatarOverallInput> input() const { return input_; }
    engine::Ref<engine::Rigidbody> rigidbody() const { return rigidbody_; }
    // The yaw of the avatar's look rotation, degrees in [0, 360).
    float LookYaw() const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    AvatarOverallInput& Avatar() const;
    bool TestGround() const;

    engine::Ref<AvatarOverallInput> input_;    // on the same object, found at creation
    engine::Ref<engine::Rigidbody> rigidbody_; // on the same object, found at creation
};

} // namespace toolkit
