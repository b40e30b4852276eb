/*
 * Gives on-screen controls a shared way to find the touch inside their own rectangle. Awake stores
 * the object's RectTransform, and FindTouch then tests the current touches against its anchors, so
 * it has to run after Awake. Only the reference is kept: anchors and screen size are read again at
 * each search, so a resized screen or a moved widget takes effect at once.
 */
#include "toolkit/character/TouchscreenAreaController.h"

#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& TouchscreenAreaController::StaticType() {
    using C = TouchscreenAreaController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, InputComponentController>(
        "TouchscreenAreaController",
        [](engine::TypeBuilder<C>& t) { t.Property("rectTransform", &C::rectTransform); });
    return type;
}

bool TouchscreenAreaController::Contains(const engine::RectTransform& rect, engine::Vector2 pixel,
                                         engine::Vector2 screen) {
    const float x = pixel.x / screen.x;
    const float y = pixel.y / screen.y;
    // Both lower edges count as inside and both upper edges as outside. With anchors 0 to 0.25 on
    // a 1000-pixel axis, pixel 249 is in and pixel 250 is out.
    return rect.anchorMin.x <= x && x < rect.anchorMax.x && rect.anchorMin.y <= y &&
           y < rect.anchorMax.y;
}

std::optional<engine::Touch> TouchscreenAreaController::FindTouch() const {
    // The check sits here and not in Awake, so a control without a rectangle fails at its first
    // search.
    if (!rectTransform_) {
        throw std::logic_error(GetType().name() + " on \"" + name() +
                               "\" has no RectTransform to take its screen area from");
    }
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (Contains(*rectTransform_, touch.position, screen)) {
            return touch;
        }
    }
    return std::nullopt;
}

engine::Touch TouchscreenAreaController::FindTouchOrEmpty() const {
    return FindTouch().value_or(engine::Touch{});
}

void TouchscreenAreaController::Awake() {
    rectTransform_ = GetComponent<engine::RectTransform>();
}

} // namespace toolkit
