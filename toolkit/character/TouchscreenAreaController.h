#pragma once
// Base of the on-screen controls that read touches by area (joystick, steering strip,
// trackpad). The area is the widget's anchors, as fractions of the full-screen parent,
// recomputed at every step; a touch belongs to it when its position divided by the screen size
// lies in [anchorMin, anchorMax) on both axes.

#include <optional>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/character/InputComponentController.h"

namespace toolkit {

class TouchscreenAreaController : public InputComponentController {
    ENGINE_COMPONENT(TouchscreenAreaController, InputComponentController)
public:
    // The widget's own rectangle, found at creation.
    engine::Ref<engine::RectTransform> rectTransform() const { return rectTransform_; }

    // Whether `pixel` (from the bottom-left) lies in `rect`'s area on a `screen`-sized screen.
    static bool Contains(const engine::RectTransform& rect, engine::Vector2 pixel,
                         engine::Vector2 screen);
    // The first of the screen's touches, in the platform's order, inside this control's area.
    // Throws std::logic_error naming the control when it has no rectangle.
    std::optional<engine::Touch> FindTouch() const;
    // The same, or the empty touch (position and movement zero, in its began phase).
    engine::Touch FindTouchOrEmpty() const;

    void Awake() override;

private:
    engine::Ref<engine::RectTransform> rectTransform_;
};

} // namespace toolkit
