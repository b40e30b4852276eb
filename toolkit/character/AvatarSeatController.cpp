/*
 * Seats a character by making it a child of the seat and lets it out by moving it next to the
 * vehicle's root. Start connects two triggers: the receiver's perform event leads to Enter, the
 * vehicle's exit input to Exit. Both raise their event and then call SetSenderSeatState, which
 * does the reparenting and switches the body's physics. No separate occupied flag is kept, so the
 * hierarchy is the state.
 */
#include "toolkit/character/AvatarSeatController.h"

#include <stdexcept>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/AvatarOverallInput.h"
#include "toolkit/character/CameraCollisionController.h"
#include "toolkit/character/InteractionSenderController.h"

namespace toolkit {

const engine::TypeInfo& AvatarSeatController::StaticType() {
    using C = AvatarSeatController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "AvatarSeatController", [](engine::TypeBuilder<C>& t) {
            t.Field("ExitButton", &C::ExitButton)
                .Field("InteractionReceiver", &C::InteractionReceiver)
                .Field("OnEnter", &C::OnEnter)
                .Field("OnExit", &C::OnExit)
                .Property("IsOccupied", &C::IsOccupied)
                .Property("occupant", &C::occupant)
                .Method("SetSenderSeatState", &C::SetSenderSeatState);
        });
    return type;
}

engine::Ref<engine::Transform> AvatarSeatController::occupant() const {
    return IsOccupied() ? transform().GetChild(0) : nullptr;
}

// Does not check occupancy or raise OnEnter and OnExit; Enter and Exit do that around it.
void AvatarSeatController::SetSenderSeatState(engine::Ref<engine::Transform> sender,
                                              bool isUsingSeat) {
    engine::Transform* character = sender.get();
    if (!character) {
        throw std::invalid_argument("sender");
    }
    engine::Transform& vehicle = VehicleRoot();
    // On leaving, the character becomes a sibling of the vehicle root, so it no longer follows the
    // vehicle.
    character->SetParent(isUsingSeat ? &transform() : vehicle.parent(), true);
    auto* body = character->sceneObject().GetComponent<engine::Rigidbody>();
    if (!body) {
        return;
    }
    if (isUsingSeat) {
        // Stopped and asleep while still dynamic: a kinematic body never sleeps.
        body->Sleep();
        body->isKinematic = true;
        body->detectCollisions = false;
        return;
    }
    // Made dynamic again before the velocity is set, since a kinematic body is not driven by its
    // velocity.
    body->isKinematic = false;
    body->detectCollisions = true;
    // The character has already left the vehicle's hierarchy, so this search cannot find its own
    // body. A vehicle without a body gives a zero velocity.
    const auto* vehicleBody = vehicle.sceneObject().GetComponentInChildren<engine::Rigidbody>();
    body->WakeUp(); // it slept through the ride
    body->SetVelocity(vehicleBody ? vehicleBody->velocity() : engine::Vector3());
}

// The exit input is looked up first, so that a seat whose vehicle lacks it never takes anyone in.
void AvatarSeatController::Start() {
    if (!InteractionReceiver) {
        throw std::logic_error("AvatarSeatController on \"" + name() +
                               "\" has no InteractionReceiver");
    }
    auto* vehicle = GetComponentInParent<AvatarOverallInput>();
    if (!vehicle) {
        throw std::logic_error("AvatarSeatController on \"" + name() +
                               "\" has no AvatarOverallInput at or above it");
    }
    // ExitButton is read once, here; changing it later does not move the listener.
    vehicle->Input(ExitButton).OnPress.AddListener(*this, [this] { Exit(); });
    InteractionReceiver->OnInteractionPerform.AddListener(
        *this, [this](const auto& sender) { Enter(sender); });
}

void AvatarSeatController::Enter(const engine::Ref<InteractionSenderController>& sender) {
    if (!sender || IsOccupied()) {
        return;
    }
    // Raised before the character is attached, so listeners still find the seat empty.
    OnEnter.Invoke();
    SetSenderSeatState(&sender->transform(), true);
}

void AvatarSeatController::Exit() {
    if (!IsOccupied()) {
        return;
    }
    // Raised while the occupant is still seated, so listeners can still read it.
    OnExit.Invoke();
    SetSenderSeatState(occupant(), false);
}

// Suppose Car sits under Level. With the collision controller on Car, an occupant is let out under
// Level. Without one, Level itself is taken as the vehicle, and its parent is null.
engine::Transform& AvatarSeatController::VehicleRoot() const {
    if (auto* collision = GetComponentInParent<CameraCollisionController>()) {
        return collision->transform();
    }
    return transform().root();
}

} // namespace toolkit
