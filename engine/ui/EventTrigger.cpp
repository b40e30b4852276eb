/*
 * Maps pointer events to the entries registered for their kind. The handlers only pass their kind
 * to Raise, which walks triggers and invokes a copy of each matching callback. A callback runs the
 * listeners bound in scene files first, then the run-time ones in the order they were added. The
 * codec at the end loads and saves entries, but only their kind and bound listeners.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

const TypeInfo& EventTrigger::StaticType() {
    static const TypeInfo& type =
        DefineComponent<EventTrigger, Component>("EventTrigger", [](TypeBuilder<EventTrigger>& t) {
            t.Field("triggers", &EventTrigger::triggers);
        });
    return type;
}

int EventTrigger::Callback::AddListener(std::function<void(PointerEventData&)> listener) {
    listeners_.emplace_back(nextKey_, std::move(listener));
    return nextKey_++;
}

// A key that is unknown or already removed is ignored.
void EventTrigger::Callback::RemoveListener(int key) {
    std::erase_if(listeners_, [key](const auto& entry) { return entry.first == key; });
}

void EventTrigger::Callback::Invoke(PointerEventData& eventData) {
    bound_.Invoke();
    // Iterates over a copy, so a listener may add or remove listeners of this callback; such
    // changes take effect from the next Invoke.
    const auto listeners = listeners_;
    for (const auto& [key, listener] : listeners) {
        listener(eventData);
    }
}

// The returned reference points into the triggers vector, so use it before anything else adds an
// entry.
EventTrigger::Callback& EventTrigger::AddEntry(EventTriggerType kind,
                                               std::function<void(PointerEventData&)> listener) {
    triggers.push_back(Entry{kind, {}});
    Callback& event = triggers.back().callback;
    // An empty function is left out, since calling one throws std::bad_function_call.
    if (listener) {
        event.AddListener(std::move(listener));
    }
    return event;
}

void EventTrigger::Raise(EventTriggerType kind, PointerEventData& eventData) {
    // By index: a listener may add entries.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID == kind) {
            // The copy survives a reallocation of triggers by a listener that adds an entry.
            // Entries appended meanwhile are reached too, because size() is read again each round:
            // one for clicks added during a click gets that same click.
            Callback callback = triggers[i].callback;
            callback.Invoke(eventData);
        }
    }
}

void EventTrigger::OnPointerEnter(PointerEventData& e) {
    Raise(EventTriggerType::PointerEnter, e);
}
void EventTrigger::OnPointerExit(PointerEventData& e) {
    Raise(EventTriggerType::PointerExit, e);
}
void EventTrigger::OnPointerDown(PointerEventData& e) {
    Raise(EventTriggerType::PointerDown, e);
}
void EventTrigger::OnPointerUp(PointerEventData& e) {
    Raise(EventTriggerType::PointerUp, e);
}
void EventTrigger::OnPointerClick(PointerEventData& e) {
    Raise(EventTriggerType::PointerClick, e);
}
void EventTrigger::OnInitializePotentialDrag(PointerEventData& e) {
    Raise(EventTriggerType::InitializePotentialDrag, e);
}
void EventTrigger::OnBeginDrag(PointerEventData& e) {
    Raise(EventTriggerType::BeginDrag, e);
}
void EventTrigger::OnDrag(PointerEventData& e) {
    Raise(EventTriggerType::Drag, e);
}
void EventTrigger::OnEndDrag(PointerEventData& e) {
    Raise(EventTriggerType::EndDrag, e);
}
void EventTrigger::OnDrop(PointerEventData& e) {
    Raise(EventTriggerType::Drop, e);
}
void EventTrigger::OnScroll(PointerEventData& e) {
    Raise(EventTriggerType::Scroll, e);
}

void JsonCodec<EventTrigger::Entry>::Read(const nlohmann::json& json, EventTrigger::Entry& value,
                                          ReadContext& context) {
    if (!json.is_object()) {
        context.Error("expected an entry {\"eventID\": ..., \"callback\": ...}");
        return;
    }
    // Both keys are optional: without eventID a fresh Entry stays at PointerClick.
    if (json.contains("eventID")) {
        ReadContext::Scope scope(context, "eventID");
        JsonCodec<EventTriggerType>::Read(json["eventID"], value.eventID, context);
    }
    if (json.contains("callback")) {
        ReadContext::Scope scope(context, "callback");
        JsonCodec<SceneEvent<>>::Read(json["callback"], value.callback.bound(), context);
    }
}

nlohmann::json JsonCodec<EventTrigger::Entry>::Write(const EventTrigger::Entry& value,
                                                     WriteContext& context) {
    return {{"eventID", JsonCodec<EventTriggerType>::Write(value.eventID, context)},
            {"callback", JsonCodec<SceneEvent<>>::Write(value.callback.bound(), context)}};
}

} // namespace engine
