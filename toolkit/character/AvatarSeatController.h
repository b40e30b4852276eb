#pragma once
// A seat inside a vehicle avatar. A perform on its receiver seats the sender's character (made
// a child of the seat, its body parked); the vehicle's exit button lets the occupant out beside
// the vehicle with the vehicle's velocity. The seat is occupied exactly while it has a child,
// and the occupant is its first child. Moving the character moves the player rig inside it,
// which hands control to the vehicle and back.

#include <string>

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"
#include "engine/scene/Transform.h"
#include "toolkit/character/InteractionReceiverController.h"

namespace toolkit {

class AvatarSeatController : public engine::Behaviour {
    ENGINE_COMPONENT(AvatarSeatController, engine::Behaviour)
public:
    std::string ExitButton = "Exit"; // the vehicle avatar's Button input
    engine::Ref<InteractionReceiverController> InteractionReceiver;
    engine::SceneEvent<> OnEnter;
    engine::SceneEvent<> OnExit;

    bool IsOccupied() const { return transform().childCount() > 0; }
    engine::Ref<engine::Transform> occupant() const;
    // Moves `sender` into the seat or out beside the vehicle, keeping its world pose. Only a
    // body on the sender's own object is parked (kinematic, no collisions, asleep) or freed
    // again; a character without one keeps its physics untouched.
    void SetSenderSeatState(engine::Ref<engine::Transform> sender, bool isUsingSeat);

    void Start() override;

private:
    void Enter(const engine::Ref<InteractionSenderController>& sender);
    void Exit();
    // The vehicle's avatar root: the nearest camera collision root at or above the seat, else
    // the seat's topmost ancestor.
    engine::Transform& VehicleRoot() const;
};

} // namespace toolkit
