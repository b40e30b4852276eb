#pragma once
// A button from one named device control, pressed beyond a threshold. A control already held
// when the controller is created counts as released until it is let go, so the press that
// brought a new control layout in does not also press that layout's button.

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

    void Awake() override;

private:
    bool heldSinceCreation_ = false;
};

} // namespace toolkit
