/*
 * Passes the finger's latest movement to VirtualInput as a direction, scaled and optionally
 * mirrored per axis; it keeps no state of its own between calls.
 */
#include "toolkit/character/TouchscreenTrackpadController.h"

namespace toolkit {

const engine::TypeInfo& TouchscreenTrackpadController::StaticType() {
    using C = TouchscreenTrackpadController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, TouchscreenAreaController>(
        "TouchscreenTrackpadController", [](engine::TypeBuilder<C>& t) {
            t.Field("HorizontalInvert", &C::HorizontalInvert)
                .Field("HorizontalSensitivity", &C::HorizontalSensitivity)
                .Field("VerticalInvert", &C::VerticalInvert)
                .Field("VerticalSensitivity", &C::VerticalSensitivity);
        });
    return type;
}

void TouchscreenTrackpadController::Process() {
    if (!VirtualInput) {
        return;
    }
    // The empty touch has no movement, so an empty area reads (0, 0).
    const engine::Vector2 moved = FindTouchOrEmpty().deltaPosition;
    // Each call overwrites the direction instead of adding to it, so a resting finger reads zero.
    // At sensitivity 1 with VerticalInvert, a movement of (12, -5) pixels gives (12, 5).
    VirtualInput->Direction = {(HorizontalInvert ? -moved.x : moved.x) * HorizontalSensitivity,
                               (VerticalInvert ? -moved.y : moved.y) * VerticalSensitivity};
}

} // namespace toolkit
