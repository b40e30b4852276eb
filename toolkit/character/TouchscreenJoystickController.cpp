/*
 * Turns the first finger in the screen area into a direction for VirtualInput: the touch's Began
 * phase sets the origin and later steps measure from it, so startPosition_ has to survive between
 * calls of Process.
 */
#include "toolkit/character/TouchscreenJoystickController.h"

namespace toolkit {

const engine::TypeInfo& TouchscreenJoystickController::StaticType() {
    using C = TouchscreenJoystickController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, TouchscreenAreaController>(
        "TouchscreenJoystickController", [](engine::TypeBuilder<C>& t) {
            t.Field("HorizontalInvert", &C::HorizontalInvert)
                .Field("HorizontalSensitivity", &C::HorizontalSensitivity)
                .Field("VerticalInvert", &C::VerticalInvert)
                .Field("VerticalSensitivity", &C::VerticalSensitivity)
                .Property("StartPosition", &C::StartPosition, &C::SetStartPosition);
        });
    return type;
}

void TouchscreenJoystickController::Process() {
    if (!VirtualInput) {
        return;
    }
    const std::optional<engine::Touch> touch = FindTouch();
    if (!touch) {
        VirtualInput->Direction = engine::Vector2::zero();
        return;
    }
    // Only the Began phase moves the origin, so the offset covers the whole drag rather than one
    // step's movement.
    if (touch->phase == engine::TouchPhase::Began) {
        startPosition_ = touch->position;
    }
    const engine::Vector2 offset = touch->position - startPosition_;
    engine::Vector2 direction((HorizontalInvert ? -offset.x : offset.x) * HorizontalSensitivity,
                              (VerticalInvert ? -offset.y : offset.y) * VerticalSensitivity);
    // Dividing by the length keeps the angle, which clamping each axis would not: at sensitivity
    // 0.01 a drag of (300, 400) pixels gives (3, 4), length 5, and so (0.6, 0.8).
    if (direction.sqrMagnitude() > 1.0f) {
        direction = direction / direction.magnitude();
    }
    VirtualInput->Direction = direction;
}

} // namespace toolkit
