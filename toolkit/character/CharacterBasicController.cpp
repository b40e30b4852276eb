/*
 * Drives a Rigidbody from avatar inputs, with the look rotation's yaw as the heading. Awake caches
 * the two components, Update turns the body, and FixedUpdate refreshes the grounded state and then
 * writes the velocity. Gravity and other vertical motion carry over because the current vertical
 * speed is read and written back unless a jump replaces it. Missing components are reported by
 * exceptions on first use, not in Awake.
 */
#include "toolkit/character/CharacterBasicController.h"

#include <stdexcept>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

using engine::Quaternion;
using engine::Vector3;

const engine::TypeInfo& CharacterBasicController::StaticType() {
    using C = CharacterBasicController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "CharacterBasicController", [](engine::TypeBuilder<C>& t) {
            // The plain field isGrounded and the property IsGrounded reach the same value, but
            // only writing the property goes through SetIsGrounded and raises the events.
            t.Field("MovementDirection", &C::MovementDirection)
                .Field("JumpButton", &C::JumpButton)
                .Field("MoveSpeed", &C::MoveSpeed)
                .Field("JumpPower", &C::JumpPower)
                .Field("isGrounded", &C::isGrounded)
                .Field("OnLand", &C::OnLand)
                .Field("OnAirborne", &C::OnAirborne)
                .Property("IsGrounded", &C::IsGrounded, &C::SetIsGrounded)
                .Property("input", &C::input)
                .Property("rigidbody", &C::rigidbody);
        });
    return type;
}

void CharacterBasicController::SetIsGrounded(bool grounded) {
    if (grounded == isGrounded) {
        return;
    }
    // Listeners run before the store below, so one that reads isGrounded still sees the old value.
    if (grounded) {
        OnLand.Invoke();
    } else {
        OnAirborne.Invoke();
    }
    isGrounded = grounded;
}

float CharacterBasicController::LookYaw() const {
    return Avatar().LookRotation.eulerAngles().y;
}

void CharacterBasicController::Awake() {
    input_ = GetComponent<AvatarOverallInput>();
    rigidbody_ = GetComponent<engine::Rigidbody>();
}

void CharacterBasicController::Update() {
    transform().SetLocalRotation(Quaternion::Euler(0.0f, LookYaw(), 0.0f));
}

void CharacterBasicController::FixedUpdate() {
    if (!rigidbody_) {
        throw std::logic_error("CharacterBasicController on \"" + name() +
                               "\" has no Rigidbody beside it");
    }
    // Using yaw alone keeps movement level when the view looks up or down. At yaw 90, a direction
    // of (0, 1) moves along +x, at 2 units per second with the default MoveSpeed.
    const Quaternion heading = Quaternion::Euler(0.0f, LookYaw(), 0.0f);
    AvatarOverallInput& avatar = Avatar();
    const engine::Vector2 d = avatar.Input(MovementDirection).Direction;
    const Vector3 move = heading * Vector3(d.x, 0.0f, d.y);
    float vertical = rigidbody_->velocity().y;
    // Refreshed before the jump test, so a jump depends on this step's ground contact and not the
    // last one's.
    SetIsGrounded(TestGround());
    if (isGrounded && avatar.Input(JumpButton).isPressed()) {
        // Replaces the vertical speed instead of adding to it, so a jump starts equally fast
        // whatever the speed before.
        vertical = JumpPower;
    }
    rigidbody_->SetVelocity({move.x * MoveSpeed, vertical, move.z * MoveSpeed});
}

AvatarOverallInput& CharacterBasicController::Avatar() const {
    if (!input_) {
        throw std::logic_error("CharacterBasicController on \"" + name() +
                               "\" has no AvatarOverallInput beside it");
    }
    return *input_;
}

// The ray starts 0.1 above the position and is 0.2 long, so it reaches 0.1 below it. The lift
// keeps ground exactly at the position from being missed.
bool CharacterBasicController::TestGround() const {
    const engine::Transform& t = transform();
    return engine::Physics::Raycast(t.position() + t.up() * kGroundRayLift, -t.up(),
                                    kGroundRayLength, engine::Physics::DefaultRaycastLayers);
}

} // namespace toolkit
