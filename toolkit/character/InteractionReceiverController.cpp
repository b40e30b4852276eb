/*
 * Keeps the list of senders that focus this object and raises events when it goes from empty to
 * occupied and back. Start connects the two sender events to Focus and Unfocus, so a sender
 * changes the list by invoking an event, which has no effect on the list before Start has run.
 * Perform events pass straight to outside listeners, as nothing here subscribes to them.
 */
#include "toolkit/character/InteractionReceiverController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "toolkit/character/InteractionSenderController.h"

namespace toolkit {

const engine::TypeInfo& InteractionReceiverController::StaticType() {
    using C = InteractionReceiverController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "InteractionReceiverController", [](engine::TypeBuilder<C>& t) {
            t.Field("OnSenderFocused", &C::OnSenderFocused)
                .Field("OnSenderUnfocused", &C::OnSenderUnfocused)
                .Field("OnInteractionActive", &C::OnInteractionActive)
                .Field("OnInteractionInactive", &C::OnInteractionInactive)
                .Field("OnInteractionPerform", &C::OnInteractionPerform)
                .Field("focusedSenders", &C::focusedSenders)
                .Property("focusCount", &C::focusCount);
        });
    return type;
}

bool InteractionReceiverController::IsFocusedBy(const InteractionSenderController& sender) const {
    return std::ranges::any_of(focusedSenders,
                               [&sender](const auto& s) { return s.get() == &sender; });
}

void InteractionReceiverController::Start() {
    OnSenderFocused.AddListener(*this, [this](const auto& sender) { Focus(sender); });
    OnSenderUnfocused.AddListener(*this, [this](const auto& sender) { Unfocus(sender); });
}

void InteractionReceiverController::OnDisable() {
    engine::Log::Info("Receiver has been disabled");
    // A sender that unfocuses after this is no longer listed, so Unfocus returns early for it.
    focusedSenders.clear();
}

void InteractionReceiverController::Focus(const engine::Ref<InteractionSenderController>& sender) {
    // Ignoring a repeated focus keeps one entry per sender, which the size test in Unfocus relies
    // on.
    if (!sender || IsFocusedBy(*sender)) {
        return;
    }
    // Raised before the sender is added, so listeners still read a focusCount of 0.
    if (focusedSenders.empty()) {
        OnInteractionActive.Invoke();
    }
    focusedSenders.push_back(sender);
}

void InteractionReceiverController::Unfocus(
    const engine::Ref<InteractionSenderController>& sender) {
    if (!sender || !IsFocusedBy(*sender)) {
        return;
    }
    // With senders A and B focused, A leaving raises nothing and B leaving raises the event. The
    // list is trimmed afterwards, so listeners still read a focusCount of 1.
    if (focusedSenders.size() == 1) {
        OnInteractionInactive.Invoke();
    }
    std::erase_if(focusedSenders, [&sender](const auto& s) { return s.get() == sender.get(); });
}

} // namespace toolkit
