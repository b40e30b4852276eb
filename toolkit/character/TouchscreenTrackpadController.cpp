#include "toolkit/character/TouchscreenTrackpadController.h"

#include "engine/scene/SceneObject.h"

#include "toolkit/character/TouchscreenArea.h"

namespace toolkit {

const engine::TypeInfo& TouchscreenTrackpadController::StaticType() {
    using C = TouchscreenTrackpadController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, InputComponentController>(
        "TouchscreenTrackpadController", [](engine::TypeBuilder<C>& t) {
            t.Field("HorizontalInvert", &C::HorizontalInvert)
                .Field("HorizontalSensitivity", &C::HorizontalSensitivity)
                .Field("VerticalInvert", &C::VerticalInvert)
                .Field("VerticalSensitivity", &C::VerticalSensitivity)
                .Property("rectTransform", &C::rectTransform);
        });
    return type;
}

void TouchscreenTrackpadController::Process() {
    if (!VirtualInput) {
        return;
    }
    // The empty touch has no movement, so an empty area reads (0, 0).
    const engine::Vector2 moved =
        TouchscreenArea::FindOrEmpty(TouchscreenArea::Require(rectTransform_, *this)).deltaPosition;
    VirtualInput->Direction = {(HorizontalInvert ? -moved.x : moved.x) * HorizontalSensitivity,
                               (VerticalInvert ? -moved.y : moved.y) * VerticalSensitivity};
}

void TouchscreenTrackpadController::Awake() {
    rectTransform_ = GetComponent<engine::RectTransform>();
}

} // namespace toolkit
