#pragma once
// A floating joystick: each step it takes the first touch inside its screen area, centres itself
// where that finger went down, and writes the finger's offset (screen pixels times the
// sensitivities, at most length 1) as the direction. With no finger in the area the direction is
// zero and the start position is kept.

#include "toolkit/character/TouchscreenAreaController.h"

namespace toolkit {

class TouchscreenJoystickController : public TouchscreenAreaController {
    ENGINE_COMPONENT(TouchscreenJoystickController, TouchscreenAreaController)
public:
    bool HorizontalInvert = false;
    float HorizontalSensitivity = 0.01f; // output per screen pixel of x deflection
    bool VerticalInvert = false;
    float VerticalSensitivity = 0.01f; // output per screen pixel of y deflection

    // Screen pixels where the current touch began.
    engine::Vector2 StartPosition() const { return startPosition_; }
    void SetStartPosition(engine::Vector2 position) { startPosition_ = position; }

    void Process() override;

private:
    engine::Vector2 startPosition_;
};

} // namespace toolkit
