#pragma once
// A trackpad: each step the first touch inside its screen area moves the direction by the
// finger's movement since the previous frame (screen pixels times the sensitivities, not
// clamped). With no finger in the area the direction is zero.

#include "toolkit/character/TouchscreenAreaController.h"

namespace toolkit {

class TouchscreenTrackpadController : public TouchscreenAreaController {
    ENGINE_COMPONENT(TouchscreenTrackpadController, TouchscreenAreaController)
public:
    bool HorizontalInvert = false;
    float HorizontalSensitivity = 1.0f; // output per screen pixel of x movement
    bool VerticalInvert = false;
    float VerticalSensitivity = 1.0f; // output per screen pixel of y movement

    void Process() override;
};

} // namespace toolkit
