#pragma once
// A button from one named device control, pressed beyond a threshold.

#include "toolkit/character/InputComponentController.h"

namespace toolkit {

class MechanicalButtonController : public InputComponentController {
    ENGINE_COMPONENT(MechanicalButtonController, InputComponentController)
public:
    std::string Name;
    float Threshold = 0.5f;
    bool Invert = false;

    // isPressed <- GetButton(Name, Invert, Threshold), so the edges raise OnPress/OnRelease.
    void Process() override;
};

} // namespace toolkit
