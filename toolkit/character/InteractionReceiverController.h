#pragma once
// Something an avatar can interact with. It counts the senders focusing it, raises
// OnInteractionActive with the first and OnInteractionInactive when the last looks away, and
// relays a focusing sender's perform to the behaviours listening on OnInteractionPerform.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"
#include "toolkit/object/BaseEvent.h"

namespace toolkit {

class InteractionSenderController;

class InteractionReceiverController : public engine::Behaviour {
    ENGINE_COMPONENT(InteractionReceiverController, engine::Behaviour)
public:
    class InteractionEvent : public BaseEvent<engine::Ref<InteractionSenderController>> {};

    InteractionEvent OnSenderFocused;
    InteractionEvent OnSenderUnfocused;
    engine::SceneEvent<> OnInteractionActive;
    engine::SceneEvent<> OnInteractionInactive;
    InteractionEvent OnInteractionPerform;
    std::vector<engine::Ref<InteractionSenderController>> focusedSenders;

    int focusCount() const { return static_cast<int>(focusedSenders.size()); }
    bool IsFocusedBy(const InteractionSenderController& sender) const;

    void Start() override;
    void OnDisable() override;

private:
    void Focus(const engine::Ref<InteractionSenderController>& sender);
    void Unfocus(const engine::Ref<InteractionSenderController>& sender);
};

} // namespace toolkit
