/*
 * Picks at most one receiver per frame with a physics cast and tells receivers when they gain or
 * lose focus. Update runs UpdateFocus, which remembers the collider last hit and hands the
 * receiver found there to SetReceiver, where the focus events are raised. The button listener
 * added in Start calls Perform, which acts on the receiver held at that moment. Until Start has
 * found input, or input is set otherwise, Cast reports a miss.
 */
#include "toolkit/character/InteractionSenderController.h"

#include <stdexcept>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/InteractionReceiverController.h"

namespace toolkit {

const engine::TypeInfo& InteractionSenderController::StaticType() {
    using C = InteractionSenderController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "InteractionSenderController", [](engine::TypeBuilder<C>& t) {
            t.Field("InteractButton", &C::InteractButton)
                .Field("input", &C::input)
                .Field("RayOrigin", &C::RayOrigin)
                .Field("RayLength", &C::RayLength)
                .Field("RayThickness", &C::RayThickness)
                .Field("receiverCollider", &C::receiverCollider)
                .Field("receiver", &C::receiver)
                .Property("Receiver", &C::Receiver, &C::SetReceiver)
                .Property("HasReceiver", &C::HasReceiver)
                .Method("Perform", &C::Perform);
        });
    return type;
}

void InteractionSenderController::SetReceiver(engine::Ref<InteractionReceiverController> value) {
    if (value.get() == receiver.get()) {
        return;
    }
    const engine::Ref<InteractionSenderController> self = this;
    // Both events go out before receiver is stored, so a listener that reads Receiver() on this
    // sender sees the old focus, even during the focus event of the new one.
    if (InteractionReceiverController* current = receiver.get()) {
        current->OnSenderUnfocused.Invoke(self);
    }
    if (InteractionReceiverController* next = value.get()) {
        next->OnSenderFocused.Invoke(self);
    }
    receiver = std::move(value);
}

void InteractionSenderController::Perform() {
    InteractionReceiverController* focused = receiver.get();
    if (focused && focused->isActiveAndEnabled()) {
        focused->OnInteractionPerform.Invoke(engine::Ref<InteractionSenderController>(this));
    }
}

void InteractionSenderController::UpdateFocus() {
    engine::RaycastHit hit;
    if (!Cast(hit)) {
        SetReceiver(nullptr);
        // Forgotten together with the receiver. If it were kept, hitting the same collider again
        // would match the test below and the focus would not return.
        receiverCollider = nullptr;
        return;
    }
    // Staying on one collider costs no further search through its parents. This also covers
    // colliders without a receiver, since the collider is remembered whatever the search finds.
    if (hit.collider == receiverCollider.get()) {
        return;
    }
    receiverCollider = hit.collider;
    // A collider with no receiver at or above it gives none, which unfocuses the previous
    // receiver.
    SetReceiver(hit.collider->GetComponentInParent<InteractionReceiverController>());
}

bool InteractionSenderController::Cast(engine::RaycastHit& hit) const {
    if (!input) {
        return false;
    }
    const engine::Vector3 origin = RayOrigin ? RayOrigin->position() : transform().position();
    const engine::Vector3 direction = input->LookPosition - origin;
    // A look point exactly at the origin gives no direction to cast along. It counts as a miss, so
    // UpdateFocus drops the focus.
    if (direction.sqrMagnitude() == 0.0f) {
        return false;
    }
    using engine::Physics;
    if (RayThickness > 0.0f) {
        return Physics::SphereCast(origin, RayThickness, direction, hit, RayLength,
                                   Physics::AllLayers, Physics::QTI::Ignore);
    }
    return Physics::Raycast(origin, direction, hit, RayLength, Physics::AllLayers,
                            Physics::QTI::Ignore);
}

void InteractionSenderController::Start() {
    input = GetComponentInParent<AvatarOverallInput>();
    if (!input) {
        throw std::logic_error("InteractionSenderController on \"" + name() +
                               "\" has no AvatarOverallInput at or above it");
    }
    // InteractButton is read once here, so renaming it later does not move the listener to another
    // input.
    input->Input(InteractButton).OnPress.AddListener(*this, [this] { Perform(); });
}

void InteractionSenderController::Update() {
    UpdateFocus();
}

void InteractionSenderController::OnDisable() {
    SetReceiver(nullptr);
    // Lets the first cast after enabling search again, even when it hits the same collider as
    // before.
    receiverCollider = nullptr;
}

} // namespace toolkit
