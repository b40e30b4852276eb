#pragma once
// A floating joystick: each step it takes the first touch inside its screen area, centres itself
// where that finger went down, and writes the finger's offset (screen pixels times the
// sensitivities, at most length 1) as the direction. With no finger in the area the direction is
// zero and the start position is kept.

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/character/InputComponentController.h"

namespace toolkit {

class TouchscreenJoystickController : public InputComponentController {
    ENGINE_COMPONENT(TouchscreenJoystickController, InputComponentController)
public:
    bool HorizontalInvert = false;
    float HorizontalSensitivity = 0.01f; // output per screen pixel of x deflection
    bool VerticalInvert = false;
    float VerticalSensitivity = 0.01f; // output per screen pixel of y deflection

    engine::Ref<engine::RectTransform> rectTransform() const { return rectTransform_; }
    // Screen pixels where the current touch began.
    engine::Vector2 StartPosition() const { return startPosition_; }
    void SetStartPosition(engine::Vector2 position) { startPosition_ = position; }

    void Process() override;

    void Awake() override;

private:
    engine::Ref<engine::RectTransform> rectTransform_; // the widget's own, found at creation
    engine::Vector2 startPosition_;
};

} // namespace toolkit
