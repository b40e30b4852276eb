#pragma once
// Groups the device controllers of one logical input and selects the active device of highest
// priority (touchscreen, gamepad, mouse, keyboard), keeping the last selection while every
// device is idle. Processed once per physics step by its post-processor.

#include "engine/core/Ref.h"
#include "engine/reflect/EnumMembers.h"
#include "toolkit/character/InputComponentController.h"

namespace toolkit {

class InputHubController : public engine::Behaviour {
    ENGINE_COMPONENT(InputHubController, engine::Behaviour)
public:
    enum class Mode { None = 0, Keyboard = 1, Mouse = 2, Gamepad = 3, Touchscreen = 4 };

    Mode InputMode = Mode::None; // configured start value, then kept by Process
    engine::SceneEvent<> OnInputModeChanged;
    // The selected controller's virtual input; starts as the hub's own object.
    VirtualInputPtr Input = std::make_shared<VirtualInputComponent>();
    engine::Ref<InputComponentController> Keyboard;
    engine::Ref<InputComponentController> Mouse;
    engine::Ref<InputComponentController> Gamepad;
    engine::Ref<InputComponentController> Touchscreen;

    Mode inputMode() const { return InputMode; }
    // Processes every present controller, then selects (see the class comment).
    void Process();

private:
    InputComponentController* ControllerOf(Mode mode) const;
};

} // namespace toolkit

template <> struct engine::EnumMembers<toolkit::InputHubController::Mode> {
    static constexpr EnumMember<toolkit::InputHubController::Mode> list[] = {
        {"None", toolkit::InputHubController::Mode::None},
        {"Keyboard", toolkit::InputHubController::Mode::Keyboard},
        {"Mouse", toolkit::InputHubController::Mode::Mouse},
        {"Gamepad", toolkit::InputHubController::Mode::Gamepad},
        {"Touchscreen", toolkit::InputHubController::Mode::Touchscreen}};
};
