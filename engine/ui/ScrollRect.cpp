/*
 * Scrolls a content rectangle behind a view by changing its anchoredPosition. Drag handlers place
 * the content relative to where the press began, the wheel moves it in steps, and LateUpdate adds
 * coasting and the spring back to the edges. All of them write through SetContentPosition, which
 * respects locked axes and raises onValueChanged. UpdateBounds measures content and view in the
 * view's local space, and CalculateOffset turns that into the correction needed to cover the view
 * again. The drag flag and velocity_ link the handlers to LateUpdate.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// Displacement shown for pulling `overStretch` past the edge of a view of `viewSize`.
float RubberDelta(float overStretch, float viewSize) {
    // The result grows ever more slowly and stays below viewSize: pulling 100 past the edge of a
    // 100-unit view shows about 35.5. The sign follows the pull.
    return (1.0f - 1.0f / ((std::abs(overStretch) * 0.55f / viewSize) + 1.0f)) * viewSize *
           Mathf::Sign(overStretch);
}
} // namespace

const TypeInfo& ScrollRect::StaticType() {
    static const TypeInfo& type =
        DefineComponent<ScrollRect, Component>("ScrollRect", [](TypeBuilder<ScrollRect>& t) {
            t.Field("content", &ScrollRect::content)
                .Field("viewport", &ScrollRect::viewport)
                .Field("horizontal", &ScrollRect::horizontal)
                .Field("vertical", &ScrollRect::vertical)
                .Field("movementType", &ScrollRect::movementType)
                .Field("elasticity", &ScrollRect::elasticity)
                .Field("inertia", &ScrollRect::inertia)
                .Field("decelerationRate", &ScrollRect::decelerationRate)
                .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
                .Field("onValueChanged", &ScrollRect::onValueChanged);
        });
    return type;
}

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* view = viewRect();
    RectTransform* moved = content.get();
    viewBounds = view->rect();
    Vector2 low(Mathf::Infinity, Mathf::Infinity);
    Vector2 high(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    // Going through world corners takes the content's own scale and rotation into account.
    // GetWorldCorners also synchronises the layout, so an anchoredPosition written just before is
    // already included.
    for (const Vector3& corner : moved->GetWorldCorners()) {
        const Vector3 local = view->transform().InverseTransformPoint(corner);
        low = Vector2::Min(low, Vector2(local.x, local.y));
        high = Vector2::Max(high, Vector2(local.x, local.y));
    }
    // Content smaller than the view counts as view-sized, grown about its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // A content 100 high in a view of 300 with pivot 1 gains 200 at its low edge only, so it
        // stays aligned to the top.
        const float missing = viewBounds.size()[axis] - (high[axis] - low[axis]);
        if (missing > 0.0f) {
            low[axis] -= missing * moved->pivot[axis];
            high[axis] += missing * (1.0f - moved->pivot[axis]);
        }
    }
    contentBounds = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content || !viewRect()) {
        return offset;
    }
    Rect contentBounds;
    Rect viewBounds;
    UpdateBounds(contentBounds, viewBounds);
    const bool moves[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) {
            continue;
        }
        const float low = contentBounds.min()[axis] + delta[axis];
        const float high = contentBounds.max()[axis] + delta[axis];
        // With a view from 0 to 100 and content from -50 to 110, a delta of 60 leaves the low edge
        // at 10, so the offset is -10. UpdateBounds makes the content at least view-sized, so a
        // gap opens on one side at a time.
        if (low > viewBounds.min()[axis]) {
            offset[axis] = viewBounds.min()[axis] - low;
        } else if (high < viewBounds.max()[axis]) {
            offset[axis] = viewBounds.max()[axis] - high;
        }
    }
    return offset;
}

bool ScrollRect::LocalCursor(const Vector2& screen, Vector2& local) const {
    const Canvas* canvas = GetComponentInParent<Canvas>(true);
    const Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), screen, camera,
                                                                    local);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform& moved = *content;
    // A locked axis keeps its current value whatever the caller computed.
    if (!horizontal) {
        position.x = moved.anchoredPosition.x;
    }
    if (!vertical) {
        position.y = moved.anchoredPosition.y;
    }
    // Listeners hear only of real changes, and after the new position is in place.
    if (position != moved.anchoredPosition) {
        moved.anchoredPosition = position;
        onValueChanged.Invoke(normalizedPosition());
    }
}

Vector2 ScrollRect::normalizedPosition() {
    if (!content || !viewRect()) {
        return Vector2::zero();
    }
    Rect contentBounds;
    Rect viewBounds;
    UpdateBounds(contentBounds, viewBounds);
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        // A view from 0 to 100 over content from -150 to 150 gives 150 / 200 = 0.75. Content no
        // larger than the view has no range to divide by and reads as 0 or 1.
        const float range = contentBounds.size()[axis] - viewBounds.size()[axis];
        result[axis] = range > 1e-4f
                           ? (viewBounds.min()[axis] - contentBounds.min()[axis]) / range
                           : (viewBounds.min()[axis] > contentBounds.min()[axis] ? 1.0f : 0.0f);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    if (!content || !viewRect()) {
        return;
    }
    Rect contentBounds;
    Rect viewBounds;
    UpdateBounds(contentBounds, viewBounds);
    Vector2 target = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = contentBounds.size()[axis] - viewBounds.size()[axis];
        // Inverse of normalizedPosition: 0.75 with a range of 200 wants the content's low edge 150
        // below the view's. The difference from the present edge is added to anchoredPosition.
        const float wantedMin = viewBounds.min()[axis] - position[axis] * range;
        target[axis] += wantedMin - contentBounds.min()[axis];
    }
    SetContentPosition(target);
    // Leftover velocity would carry the content away from the requested position in LateUpdate.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) {
        // Pressing stops coasting content at once, before any drag has begun.
        velocity_ = Vector2::zero();
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !content || !viewRect()) {
        return;
    }
    // Measured from the press, not the current position, so movement made before the drag was
    // recognised is not lost.
    if (!LocalCursor(eventData.pressPosition, pointerStartLocal_)) {
        return;
    }
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    Vector2 local;
    if (!dragging_ || eventData.button != PointerButton::Left || !content ||
        !LocalCursor(eventData.position, local)) {
        return;
    }
    // Derived from the start of the drag each time, so corrections at the edges do not accumulate
    // and the content follows the pointer back.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = viewRect()->rect().size();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // The position was just pulled back to the edge; this returns part of the
                // overshoot. An offset of -100 in a 100-unit view leaves the content about 35.5
                // past it.
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) {
        dragging_ = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!content) {
        return;
    }
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y; // wheel away from the user scrolls the content up
    // Lets a sideways wheel movement scroll a view that only moves vertically.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) {
        delta.y = delta.x;
    }
    Vector2 position = content->anchoredPosition + delta * (scrollSensitivity * 10.0f);
    // Clamped stops at the edge here; an elastic overshoot is left for LateUpdate to spring back.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->anchoredPosition);
    }
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content || !viewRect()) {
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    // The drag velocity below divides by dt.
    if (dt <= 0.0f) {
        return;
    }
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            // Beyond an edge the spring takes over from inertia on that axis and eases towards the
            // edge, starting from the current velocity. Speeds under 1 unit per second are cut to
            // zero so the motion ends.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis],
                                                   speed, elasticity, Mathf::Infinity, dt);
                velocity_[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // decelerationRate is the fraction of speed left after one second, whatever the
                // frame rate: at 0.135, 1000 units per second drop to 135.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1.0f) {
                    velocity_[axis] = 0.0f;
                }
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - content->anchoredPosition);
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        // While dragging, velocity follows the content's actual movement, smoothed over frames: at
        // dt 0.02 it moves 20% towards the newest value. Release then continues at that speed.
        const Vector2 moved = (content->anchoredPosition - previousPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, moved, dt * 10.0f);
    }
    // Recorded after this frame's own movement, so the next difference covers only what happens
    // later.
    previousPosition_ = content->anchoredPosition;
}

void ScrollRect::OnDisable() {
    // Disabling in the middle of a drag ends it: OnDrag ignores further movement until a new
    // OnBeginDrag.
    dragging_ = false;
    velocity_ = Vector2::zero();
}

} // namespace engine
