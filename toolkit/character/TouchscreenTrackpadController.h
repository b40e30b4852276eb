#pragma once
// A trackpad: each step the first touch inside its screen area moves the direction by the
// finger's movement since the previous frame (screen pixels times the sensitivities, not
// clamped). With no finger in the area the direction is zero.

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/character/InputComponentController.h"

namespace toolkit {

class TouchscreenTrackpadController : public InputComponentController {
    ENGINE_COMPONENT(TouchscreenTrackpadController, InputComponentController)
public:
    bool HorizontalInvert = false;
    float HorizontalSensitivity = 1.0f; // output per screen pixel of x movement
    bool VerticalInvert = false;
    float VerticalSensitivity = 1.0f; // output per screen pixel of y movement

    engine::Ref<engine::RectTransform> rectTransform() const { return rectTransform_; }

    void Process() override;

    void Awake() override;

private:
    engine::Ref<engine::RectTransform> rectTransform_; // the widget's own, found at creation
};

} // namespace toolkit
