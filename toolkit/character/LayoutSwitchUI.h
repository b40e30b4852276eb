#pragma once
// On a control layout's root: tells the scene which device the player uses, so it can show the
// touch controls or the binding prompts. At first run it raises OnTouchscreenInput once; then
// every change of mode of a hub on its object or below raises the event of that hub's device
// (None, Keyboard and Mouse: OnKeyboardMouseInput; Gamepad: OnGamepadInput; Touchscreen:
// OnTouchscreenInput).

#include <string>

#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"
#include "toolkit/character/InputHubController.h"

namespace toolkit {

class LayoutSwitchUI : public engine::Behaviour {
    ENGINE_COMPONENT(LayoutSwitchUI, engine::Behaviour)
public:
    engine::SceneEvent<> OnKeyboardMouseInput;
    engine::SceneEvent<> OnGamepadInput;
    engine::SceneEvent<> OnTouchscreenInput;

    // The device whose event was raised last ("Touchscreen", "KeyboardMouse" or "Gamepad"); empty
    // before the first run.
    const std::string& activeLayout() const { return activeLayout_; }

    void Start() override;

private:
    void RaiseFor(InputHubController::Mode mode);
    void Raise(engine::SceneEvent<>& event, const char* layout);

    std::string activeLayout_;
};

} // namespace toolkit
