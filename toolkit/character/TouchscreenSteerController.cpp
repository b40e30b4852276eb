/*
 * Turns a horizontal drag into a steering axis: a touch in its Began phase sets the start, later
 * phases measure x from it, and the result goes to VirtualInput.
 */
#include "toolkit/character/TouchscreenSteerController.h"

#include "engine/core/math/Mathf.h"

namespace toolkit {

const engine::TypeInfo& TouchscreenSteerController::StaticType() {
    using C = TouchscreenSteerController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, TouchscreenAreaController>(
        "TouchscreenSteerController", [](engine::TypeBuilder<C>& t) {
            t.Field("Invert", &C::Invert)
                .Field("Sensitivity", &C::Sensitivity)
                .Property("StartPosition", &C::StartPosition, &C::SetStartPosition);
        });
    return type;
}

void TouchscreenSteerController::Process() {
    if (!VirtualInput) {
        return;
    }
    // The empty touch counts as just begun, so an empty area resets the start to (0, 0).
    const engine::Touch touch = FindTouchOrEmpty();
    if (touch.phase == engine::TouchPhase::Began) {
        startPosition_ = touch.position;
    }
    // The start's y is stored but has no part in the axis. At sensitivity 0.01, 40 pixels to the
    // left give -0.4, or 0.4 with Invert, and 250 to the right give 2.5, clamped to 1.
    const float offset = Sensitivity * (touch.position.x - startPosition_.x);
    VirtualInput->Axis = engine::Mathf::Clamp(Invert ? -offset : offset, -1.0f, 1.0f);
}

} // namespace toolkit
