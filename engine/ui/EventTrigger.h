/*
 * Ties pointer events to a list of entries, each pairing one kind with one callback, filled in
 * code through AddEntry or from JSON through the codec. An event arrives at one of the handler
 * overrides, goes to Raise with its kind, and ends in Callback::Invoke for the entries of that
 * kind. Kinds without an entry are received and dropped.
 */
#pragma once
// Receives every pointer event on its object and raises the entries listening
// for that kind, in order. Being a handler of every kind, it also stops those
// events from bubbling past its object.

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/EnumMembers.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/runtime/SceneEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Entries are stored with the integer value, which follows this order from PointerEnter = 0
// through PointerClick = 4 to EndDrag = 10. Add new kinds at the end, or saved entries change
// their meaning.
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
};

// ExecuteEvents finds handlers by dynamic_cast to these interfaces, so an active object with this
// component enabled counts as a handler of every kind here even while triggers is empty. On a
// parent, for example, it can become the drag target for presses on children that have no drag
// handler.
class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler,
                           public IScrollHandler {
    ENGINE_COMPONENT(EventTrigger, Component)
public:
    // Listeners of one entry: run-time ones get the event data; ones bound
    // in scene files are called without arguments.
    class Callback {
    public:
        // The result is the key for RemoveListener, unique within this callback only.
        int AddListener(std::function<void(PointerEventData&)> listener);
        void RemoveListener(int key);
        void Invoke(PointerEventData& eventData);
        SceneEvent<>& bound() { return bound_; }
        const SceneEvent<>& bound() const { return bound_; }

    private:
        SceneEvent<> bound_;
        std::vector<std::pair<int, std::function<void(PointerEventData&)>>> listeners_;
        // Counts up and is not wound back on removal, so an old key cannot remove a later
        // listener: after keys 1 and 2, removing 2 still gives the next listener 3.
        int nextKey_ = 1;
    };
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Callback callback;
    };

    std::vector<Entry> triggers;

    // Adds an entry for `kind`; returns its event so more listeners can join.
    Callback& AddEntry(EventTriggerType kind, std::function<void(PointerEventData&)> listener = {});

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrop(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    void Raise(EventTriggerType kind, PointerEventData& eventData);
};

// {"eventID": <EventTriggerType as an integer>, "callback": {"listeners": [...]}}
template <> struct JsonCodec<EventTrigger::Entry> {
    static void Read(const nlohmann::json& json, EventTrigger::Entry& value, ReadContext& context);
    static nlohmann::json Write(const EventTrigger::Entry& value, WriteContext& context);
};

} // namespace engine

// Pairs enumerators with their names by hand, so a new kind needs a row here besides its handler
// interface and override.
template <> struct engine::EnumMembers<engine::EventTriggerType> {
    static constexpr EnumMember<engine::EventTriggerType> list[] = {
        {"PointerEnter", engine::EventTriggerType::PointerEnter},
        {"PointerExit", engine::EventTriggerType::PointerExit},
        {"PointerDown", engine::EventTriggerType::PointerDown},
        {"PointerUp", engine::EventTriggerType::PointerUp},
        {"PointerClick", engine::EventTriggerType::PointerClick},
        {"Drag", engine::EventTriggerType::Drag},
        {"Drop", engine::EventTriggerType::Drop},
        {"Scroll", engine::EventTriggerType::Scroll},
        {"InitializePotentialDrag", engine::EventTriggerType::InitializePotentialDrag},
        {"BeginDrag", engine::EventTriggerType::BeginDrag},
        {"EndDrag", engine::EventTriggerType::EndDrag}};
};
