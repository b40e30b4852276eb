#pragma once
// A viewport whose content is dragged to scroll: the content follows the
// pointer, keeps moving with decaying speed after release (inertia), and is
// held inside the viewport's bounds — stretched past them with resistance and
// sprung back (elastic), stopped at them (clamped) or not at all. The content
// is a direct child of the viewport; both may be replaced at run time.
// Moves run on unscaled time, after LateUpdate.

#include "engine/core/Ref.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/runtime/SceneEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect, Component)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // this object's rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds the spring takes back (about)
    bool inertia = true;
    float decelerationRate = 0.135f;    // fraction of the speed left after one second
    float scrollSensitivity = 1.0f;     // canvas units per wheel notch / 10
    SceneEvent<Vector2> onValueChanged; // the normalised position after each move

    Vector2 velocity() const { return velocity_; } // canvas units per second
    void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool dragging() const { return dragging_; }
    // 0 at the left or bottom end of the scroll range, 1 at the right or top.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(const Vector2& position);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* viewRect() const;
    // Content and view bounds in the viewport's local space.
    void UpdateBounds(Rect& contentBounds, Rect& viewBounds) const;
    // What to move the content by so that, moved by `delta` first, it stays in bounds.
    Vector2 CalculateOffset(const Vector2& delta) const;
    // `screen` in the viewport's local space.
    bool LocalCursor(const Vector2& screen, Vector2& local) const;
    void SetContentPosition(Vector2 position);

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 previousPosition_;
};

} // namespace engine

template <> struct engine::EnumMembers<engine::ScrollRect::MovementType> {
    static constexpr EnumMember<engine::ScrollRect::MovementType> list[] = {
        {"Unrestricted", engine::ScrollRect::MovementType::Unrestricted},
        {"Elastic", engine::ScrollRect::MovementType::Elastic},
        {"Clamped", engine::ScrollRect::MovementType::Clamped}};
};
