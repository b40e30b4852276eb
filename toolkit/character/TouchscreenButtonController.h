#pragma once
// An on-screen button: pointer down presses it at once; pointer up releases it one frame later,
// so a tap that begins and ends in one frame is still seen pressed for a frame. Disabling it
// (its layout hidden) drops a pending release and releases it at once, so no press sticks.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "toolkit/character/InputComponentController.h"

namespace toolkit {

class TouchscreenButtonController : public InputComponentController {
    ENGINE_COMPONENT(TouchscreenButtonController, InputComponentController)
public:
    // The button widget on the same object, found at first run.
    engine::Ref<engine::Button> button() const { return button_; }

    // Finds the button and listens to pointer down and up on its own object.
    void Start() override;
    void OnDisable() override;

private:
    void Press();
    engine::Sequence ReleaseNextFrame();

    engine::Ref<engine::Button> button_;
};

} // namespace toolkit
