#pragma once
// Looks for something to interact with: every frame it casts from RayOrigin toward the point
// the avatar's view looks at, and the receiver at or above the collider hit becomes its focus.
// A press of the avatar's interact button performs the interaction on the focused receiver.

#include <string>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Transform.h"
#include "toolkit/character/AvatarOverallInput.h"

namespace toolkit {

class InteractionReceiverController;

class InteractionSenderController : public engine::Behaviour {
    ENGINE_COMPONENT(InteractionSenderController, engine::Behaviour)
public:
    std::string InteractButton = "Interact";
    engine::Ref<AvatarOverallInput> input;    // at or above the sender, found at first run
    engine::Ref<engine::Transform> RayOrigin; // none: the sender's own transform
    float RayLength = 3.0f;
    float RayThickness = 0.0f; // a sphere's radius; 0 or less casts a thin ray
    engine::Ref<engine::Collider> receiverCollider;
    engine::Ref<InteractionReceiverController> receiver;

    engine::Ref<InteractionReceiverController> Receiver() const { return receiver; }
    // Unfocuses the current receiver, then focuses the new one; nothing when they are the same.
    void SetReceiver(engine::Ref<InteractionReceiverController> value);
    bool HasReceiver() const { return static_cast<bool>(receiver); }
    // Performs on the focused receiver; nothing without one or when it is disabled.
    void Perform();
    // One focus cast (see the class comment); Update runs it every frame.
    void UpdateFocus();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Cast(engine::RaycastHit& hit) const;
};

} // namespace toolkit
