#pragma once
// Turns the pointers of each frame (every touch, or the mouse when no finger
// is down) into widget events: the widget hit first at a press takes pointer
// down (or, lacking a handler, the nearest click handler above it does); the
// release sends pointer up to it and a click when the release is over the
// same handler; a press that moves past the drag threshold starts a drag on
// the nearest drag handler, which cancels the click when that is another
// object. Enter and exit follow the top widget under each pointer. The most
// recently enabled event system of the current world is the current one.

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/LiveList.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class InputState;
struct Touch;

class EventSystem final : public Component {
    ENGINE_COMPONENT(EventSystem, Component)
public:
    int pixelDragThreshold = 10; // pixels a press moves before it becomes a drag

    static EventSystem* current();

    // Whether a widget is under the primary pointer: the oldest finger while
    // any is on the screen (including the frame it lifts), else the mouse.
    bool IsPointerOverGameObject() const;
    // The same for one finger (>= 0) or mouse pointer (< 0).
    bool IsPointerOverGameObject(int pointerId) const;
    // Every widget (raycast target) under `screenPoint`, front to back.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* object);
    // The tracked state of a pointer, or nullptr.
    const PointerEventData* pointer(int pointerId) const;

    // Dispatches this frame's pointer events (the world's pointer-event phase).
    void Process(const InputState& input, float unscaledTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessTouch(const Touch& touch, float time);
    void ProcessMouse(const InputState& input, float time);
    void Press(PointerEventData& data, float time);
    void Release(PointerEventData& data);
    void Drag(PointerEventData& data);
    void Hover(PointerEventData& data, SceneObject* target);
    void Sample(PointerEventData& data, const Vector2& position);
    bool OverAnything(const Vector2& screenPoint) const;

    std::map<int, PointerEventData> pointers_;
    Ref<SceneObject> selected_;
    LiveSlot<EventSystem> liveSlot_; // place among its scene's enabled systems
};

} // namespace engine
