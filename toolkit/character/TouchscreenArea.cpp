/*
 * Finds the touch that falls on an on-screen control by comparing touch positions, as fractions of
 * the screen, with the control's anchors. Find scans the current touches through Contains,
 * FindOrEmpty wraps it for callers that want a plain value, and Require turns a missing rectangle
 * into an error before either is used. No state is kept between calls.
 */
#include "toolkit/character/TouchscreenArea.h"

#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace toolkit {

bool TouchscreenArea::Contains(const engine::RectTransform& rect, engine::Vector2 pixel,
                               engine::Vector2 screen) {
    const float x = pixel.x / screen.x;
    const float y = pixel.y / screen.y;
    // The upper edges are excluded so that neighbouring areas never share a pixel: on a 1920-wide
    // screen x = 960 gives 0.5, which belongs to anchors 0.5 to 1 and not to 0 to 0.5.
    return rect.anchorMin.x <= x && x < rect.anchorMax.x && rect.anchorMin.y <= y &&
           y < rect.anchorMax.y;
}

std::optional<engine::Touch> TouchscreenArea::Find(const engine::RectTransform& rect) {
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (Contains(rect, touch.position, screen)) {
            return touch;
        }
    }
    return std::nullopt;
}

engine::Touch TouchscreenArea::FindOrEmpty(const engine::RectTransform& rect) {
    return Find(rect).value_or(engine::Touch{});
}

const engine::RectTransform&
TouchscreenArea::Require(const engine::Ref<engine::RectTransform>& rect,
                         const engine::Component& control) {
    if (!rect) {
        throw std::logic_error(control.GetType().name() + " on \"" + control.name() +
                               "\" has no RectTransform to take its screen area from");
    }
    return *rect;
}

} // namespace toolkit
