#pragma once
// The screen area of an on-screen control: its widget's anchors, as fractions of the full-screen
// parent, recomputed at every call. A touch belongs to the area when its position divided by the
// screen size lies in [anchorMin, anchorMax) on both axes.

#include <optional>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/ui/RectTransform.h"

namespace toolkit {

struct TouchscreenArea {
    // Whether `pixel` (from the bottom-left) lies in `rect`'s area on a `screen`-sized screen.
    static bool Contains(const engine::RectTransform& rect, engine::Vector2 pixel,
                         engine::Vector2 screen);
    // The first of the screen's touches, in the platform's order, inside `rect`'s area.
    static std::optional<engine::Touch> Find(const engine::RectTransform& rect);
    // The same, or the empty touch (position and movement zero, in its began phase).
    static engine::Touch FindOrEmpty(const engine::RectTransform& rect);
    // `control`'s rectangle; throws std::logic_error naming the control when it has none.
    static const engine::RectTransform& Require(const engine::Ref<engine::RectTransform>& rect,
                                                const engine::Component& control);
};

} // namespace toolkit
