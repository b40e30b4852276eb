/*
 * Turns mouse and touch input into handler calls on interface objects. Process feeds each pointer
 * through Sample, which raycasts the canvas units, and then through Hover, Press, Release and Drag
 * as its state demands. What a pointer is over, has pressed and is dragging lives in its entry in
 * pointers_ between frames, so those steps depend on what earlier ones stored. The hits come from
 * the same unit list that drawing uses, walked from the top down.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Two presses on the same object within this many seconds count as a double click.
constexpr float kMultiClickTime = 0.3f;

SceneObject* Parent(SceneObject* object) {
    Transform* parent = object ? object->transform().parent() : nullptr;
    return parent ? &parent->sceneObject() : nullptr;
}

// A null object has no ancestors, so the answer is false; Hover relies on this when the pointer
// moves to nothing.
bool IsAncestorOrSelf(SceneObject* ancestor, SceneObject* object) {
    for (SceneObject* at = object; at; at = Parent(at)) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

bool HitTestsCanvas(const Canvas& canvas) {
    // A canvas without a raycaster is still hit; only one that is present but inactive or disabled
    // takes the canvas out of hit testing.
    const auto* raycaster = FindUiComponent<GraphicRaycaster>(canvas.sceneObject());
    return !raycaster || raycaster->isActiveAndEnabled();
}

// The hit of one graphic, or false.
bool HitGraphic(const CanvasUnit& unit, const UiItem& item, const Vector2& screenPoint,
                RaycastResult& result) {
    Graphic& graphic = *item.graphic;
    if (!graphic.raycastTarget || !CanvasGroup::BlocksRaycastsAt(graphic)) {
        return false;
    }
    // The clip is in screen pixels, so it is tested against the pointer itself, before any ray is
    // cast.
    if (item.clipped && !item.clip.Contains(screenPoint)) {
        return false;
    }
    const Ray ray = unit.canvas->ScreenPointToRay(screenPoint);
    RectTransform& rect = graphic.rectTransform();
    Vector2 local;
    // Three tests in turn: the ray must meet the rectangle's plane, the point must lie inside the
    // rectangle, and the graphic itself may still refuse it. The later two need the local point
    // that the first one fills in.
    if (!RectTransformUtility::RayToLocalPointInRectangle(rect, ray, local) ||
        !rect.rect().Contains(local) || !graphic.HitsLocalPoint(local)) {
        return false;
    }
    const Vector3 world = rect.transform().TransformPoint(Vector3(local.x, local.y, 0.0f));
    result.gameObject = Ref<SceneObject>(&graphic.sceneObject());
    result.graphic = &graphic;
    result.canvas = unit.canvas;
    result.screenPosition = screenPoint;
    result.worldPosition = world;
    // Distance only serves to rank world-space canvases against each other; overlays are ordered
    // by drawing alone.
    result.distance = unit.worldSpace ? Vector3::Distance(ray.origin, world) : 0.0f;
    return true;
}
} // namespace

const TypeInfo& EventSystem::StaticType() {
    static const TypeInfo& type =
        DefineComponent<EventSystem, Component>("EventSystem", [](TypeBuilder<EventSystem>& t) {
            t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
        });
    return type;
}

EventSystem* EventSystem::current() {
    World* world = World::CurrentOrNull();
    if (!world) {
        return nullptr;
    }
    const auto& enabled = world->scene().live<EventSystem>().items();
    // Of several enabled event systems the one enabled last is current.
    return enabled.empty() ? nullptr : enabled.back();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    // Also brings the layout up to date, so the rectangles tested are those of this moment. Units
    // and their items come back to front, hence both loops below run backwards.
    std::vector<CanvasUnit> units = CollectCanvasUnits(scene());
    std::vector<RaycastResult> overlays;
    // A world canvas is hit as a whole, nearest canvas first: its graphics lie
    // in one plane, so among them the draw order (topmost first) decides, not
    // a comparison of nearly equal distances.
    struct WorldHits {
        float nearest = 0.0f;
        std::vector<RaycastResult> hits;
    };
    std::vector<WorldHits> world;
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        if (!HitTestsCanvas(*unit->canvas)) {
            continue;
        }
        // Infinity is the neutral start for the minimum. For an overlay unit the value goes
        // unused, as its hits go straight into the overlay list.
        WorldHits unitHits{Mathf::Infinity, {}};
        for (int i = static_cast<int>(unit->items.size()) - 1; i >= 0; --i) {
            RaycastResult hit;
            if (HitGraphic(*unit, unit->items[static_cast<std::size_t>(i)], screenPoint, hit)) {
                // The depth is the graphic's index within its own unit, so depths from different
                // canvases cannot be compared.
                hit.depth = i;
                unitHits.nearest = std::min(unitHits.nearest, hit.distance);
                (unit->worldSpace ? unitHits.hits : overlays).push_back(hit);
            }
        }
        if (!unitHits.hits.empty()) {
            world.push_back(std::move(unitHits));
        }
    }
    // If canvas A is hit at 5.0 and 5.2 and canvas B at 3.0, B's hit comes first and then both of
    // A's in draw order. Being stable, the sort leaves equally near canvases in front-to-back
    // order.
    std::stable_sort(world.begin(), world.end(),
                     [](const WorldHits& a, const WorldHits& b) { return a.nearest < b.nearest; });
    for (const WorldHits& unitHits : world) {
        // World hits go after the overlay hits, so an overlay wins over a world canvas at whatever
        // distance.
        overlays.insert(overlays.end(), unitHits.hits.begin(), unitHits.hits.end());
    }
    return overlays;
}

bool EventSystem::OverAnything(const Vector2& screenPoint) const {
    return !RaycastAll(screenPoint).empty();
}

bool EventSystem::IsPointerOverGameObject() const {
    const InputState* input = InputState::Current();
    if (!input) {
        return false;
    }
    // As in Process, touches take precedence over the mouse; the first touch stands for the
    // pointer.
    if (input->touchCount() > 0) {
        return IsPointerOverGameObject(input->GetTouch(0).fingerId);
    }
    return IsPointerOverGameObject(PointerEventData::kMouseLeft);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const InputState* input = InputState::Current();
    if (!input) {
        return false;
    }
    // Negative ids mean the mouse, whichever button they name, since the buttons share one
    // position. Other ids are fingers, and a finger not among the current touches is over nothing.
    if (pointerId < 0) {
        const Vector3 mouse = input->mousePosition();
        return OverAnything(Vector2(mouse.x, mouse.y));
    }
    for (const Touch& touch : input->touches()) {
        if (touch.fingerId == pointerId) {
            return OverAnything(touch.position);
        }
    }
    return false;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    // Only records the object; no handler is told of the change from here.
    selected_ = Ref<SceneObject>(object);
}

// Null for a pointer not seen yet. Don't keep the result: a finger's entry is erased when it
// lifts, and disabling clears them all.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found == pointers_.end() ? nullptr : &found->second;
}

void EventSystem::Process(const InputState& input, float unscaledTime) {
    // The mouse is left alone while there are touches, so one gesture is not handled twice on
    // platforms that also report touches as a mouse.
    if (input.touchCount() > 0) {
        for (const Touch& touch : input.touches()) {
            ProcessTouch(touch, unscaledTime);
        }
    } else if (input.mousePresent) {
        ProcessMouse(input, unscaledTime);
    }
}

void EventSystem::Sample(PointerEventData& data, const Vector2& position) {
    // Must come before the position is overwritten. New entries have their position preset by the
    // caller, so their first delta is zero rather than a jump from the origin.
    data.delta = position - data.position;
    data.position = position;
    const std::vector<RaycastResult> hits = RaycastAll(position);
    // The first hit is the topmost one. With no hits an empty result replaces the old one, so the
    // pointer does not stay over the last object.
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::ProcessTouch(const Touch& touch, float time) {
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    auto [entry, created] = pointers_.try_emplace(touch.fingerId);
    PointerEventData& data = entry->second;
    if (created) {
        data.pointerId = touch.fingerId;
        data.position = touch.position;
    }
    Sample(data, touch.position);
    SceneObject* over = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        // A finger is over what it touches only while it is down.
        Hover(data, over);
        Press(data, time);
    }
    if (released) {
        // Release needs the current raycast and pressed object, so it goes first; leaving the
        // hovered objects follows. The erase ends the life of data, which is why the function
        // returns at once.
        Release(data);
        Hover(data, nullptr);
        pointers_.erase(entry);
        return;
    }
    if (!pressed) {
        Hover(data, over);
    }
    Drag(data);
}

void EventSystem::ProcessMouse(const InputState& input, float time) {
    static constexpr struct {
        int button;
        int pointerId;
        PointerButton kind;
    } kButtons[] = {{0, PointerEventData::kMouseLeft, PointerButton::Left},
                    {1, PointerEventData::kMouseRight, PointerButton::Right},
                    {2, PointerEventData::kMouseMiddle, PointerButton::Middle}};
    const Vector3 mouse = input.mousePosition();
    const Vector2 position(mouse.x, mouse.y);
    // Each button is a pointer of its own with separate press and drag state, so a right press
    // does not disturb a left drag. Unlike those of fingers, the entries stay after release.
    for (const auto& b : kButtons) {
        auto [entry, created] = pointers_.try_emplace(b.pointerId);
        PointerEventData& data = entry->second;
        if (created) {
            data.pointerId = b.pointerId;
            data.button = b.kind;
            data.position = position;
        }
        // Sampled again for each button, as handlers called for the one before may have changed
        // what lies under the pointer.
        Sample(data, position);
        // Only the left pointer hovers; otherwise objects would get enter and exit once per
        // button.
        if (b.kind == PointerButton::Left) {
            Hover(data, data.pointerCurrentRaycast.gameObject.get());
        }
        // Down is handled before up, so a press and release within the same frame still make a
        // click.
        if (input.GetMouseButtonDown(b.button)) {
            Press(data, time);
        }
        if (input.GetMouseButtonUp(b.button)) {
            Release(data);
        }
        if (b.kind == PointerButton::Left) {
            data.scrollDelta = input.mouseScrollDelta();
            if (data.scrollDelta.sqrMagnitude() > 0.0f) {
                // Offered to the hierarchy from the hovered object, so a scroll area can react
                // while the pointer is over something inside it.
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
                    data.pointerCurrentRaycast.gameObject.get(),
                    [&](IScrollHandler& h) { h.OnScroll(data); });
            }
        }
        if (input.GetMouseButton(b.button)) {
            Drag(data);
        }
    }
}

void EventSystem::Press(PointerEventData& data, float time) {
    using namespace ExecuteEvents;
    SceneObject* over = data.pointerCurrentRaycast.gameObject.get();
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    // Drag measures its threshold from this point, not from the previous frame.
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // A press elsewhere deselects; a selectable pressed selects itself again.
    SetSelectedGameObject(nullptr);
    SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses must still be recorded, or Release would have
    // nothing to match and send no click.
    if (!pressed) {
        pressed = GetEventHandler<IPointerClickHandler>(over);
    }
    if (pressed && pressed == data.pointerPress.get() && time - data.clickTime < kMultiClickTime) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = time;
    data.pointerPress = Ref<SceneObject>(pressed);
    // Looked up apart from the pressed object, so the two may differ: a button inside a scrolling
    // area is pressed while the area is what gets dragged.
    data.pointerDrag = Ref<SceneObject>(GetEventHandler<IDragHandler>(over));
    // Sent before there is any movement and after useDragThreshold was set back to true, so a
    // handler that turns it off does so for this press only.
    Execute<IInitializePotentialDragHandler>(data.pointerDrag.get(),
                                             [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Release(PointerEventData& data) {
    using namespace ExecuteEvents;
    SceneObject* over = data.pointerCurrentRaycast.gameObject.get();
    SceneObject* pressed = data.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release to be over the same click handler that was pressed, and no drag of
    // another object in between, since Drag withdraws the eligibility. A drop is sent only when no
    // click is.
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        Execute<IPointerClickHandler>(pressed,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (data.pointerDrag && data.dragging) {
        ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    // Ends the drag after the drop, so drop handlers still find pointerDrag and dragging set. Both
    // are cleared only once the end handler has run.
    if (data.pointerDrag && data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag.get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag.Reset();
}

void EventSystem::Drag(PointerEventData& data) {
    using namespace ExecuteEvents;
    SceneObject* dragged = data.pointerDrag.get();
    if (!dragged || !data.IsPointerMoving()) {
        return;
    }
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Squares are compared, which spares a root: with a threshold of 10, a move of (6, 8) gives
    // 100 and starts the drag, while (6, 7) gives 85 and waits.
    if (!data.dragging &&
        (!data.useDragThreshold ||
         (data.position - data.pressPosition).sqrMagnitude() >= threshold * threshold)) {
        Execute<IBeginDragHandler>(dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) {
        return;
    }
    // Dragging something else than what was pressed cancels the press.
    if (SceneObject* pressed = data.pointerPress.get(); pressed && pressed != dragged) {
        // The pressed object gets its up call now, because clearing pointerPress means Release
        // will not send one.
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
    }
    // Also reached in the frame the drag begins, right after OnBeginDrag.
    Execute<IDragHandler>(dragged, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Hover(PointerEventData& data, SceneObject* target) {
    using namespace ExecuteEvents;
    SceneObject* old = data.pointerEnter.get();
    if (old == target) {
        return;
    }
    SceneObject* common = old;
    // Climbs to the nearest object holding both old and new target. Moving between two labels in
    // one panel stops at the panel, so only the labels get exit and enter. A null target climbs
    // past the root, and the whole old chain exits.
    while (common && !IsAncestorOrSelf(common, target)) {
        common = Parent(common);
    }
    for (SceneObject* at = old; at && at != common; at = Parent(at)) {
        Execute<IPointerExitHandler>(at, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Updated between the two loops: exit handlers still see the old object in pointerEnter, enter
    // handlers the new one.
    data.pointerEnter = Ref<SceneObject>(target);
    for (SceneObject* at = target; at && at != common; at = Parent(at)) {
        Execute<IPointerEnterHandler>(at, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::Awake() {
    World::Current().GetOrAddSystem<UiSystem>();
}

void EventSystem::OnEnable() {
    // Joining on each enable is what makes the latest one enabled current.
    scene().live<EventSystem>().Join(*this, liveSlot_);
}

void EventSystem::OnDisable() {
    liveSlot_.Leave();
    // Drops hover, press and drag state, so pointers start afresh when the component is enabled
    // again.
    pointers_.clear();
}

} // namespace engine
