#pragma once
// On a control layout: at first run every device controller on the layout's active objects takes
// its settings from the scene's ManagerInputController, for the player of the nearest
// PlayerCameraController above. A hub object is named after its avatar input and its device
// objects "Keyboard", "Mouse", "Gamepad" and "Touchscreen"; touch controllers need no template.

#include "engine/runtime/Behaviour.h"

namespace toolkit {

class InputComponentController;

class InputConfigurationController : public engine::Behaviour {
    ENGINE_COMPONENT(InputConfigurationController, engine::Behaviour)
public:
    void Start() override;

private:
    static void Configure(InputComponentController& controller, int playerIndex);
};

} // namespace toolkit
