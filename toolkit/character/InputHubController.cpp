/*
 * Process fills the virtual inputs of all assigned controllers, picks a mode from the active ones
 * and points Input at the chosen controller's object. InputMode carries the choice from one call
 * to the next.
 */
#include "toolkit/character/InputHubController.h"

#include <array>

namespace toolkit {
namespace {

// Highest priority first; devices are processed in this order too.
constexpr std::array kPriority = {
    InputHubController::Mode::Touchscreen, InputHubController::Mode::Gamepad,
    InputHubController::Mode::Mouse, InputHubController::Mode::Keyboard};

} // namespace

const engine::TypeInfo& InputHubController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<InputHubController, engine::Behaviour>(
            "InputHubController", [](engine::TypeBuilder<InputHubController>& t) {
                t.Field("InputMode", &InputHubController::InputMode)
                    .Field("OnInputModeChanged", &InputHubController::OnInputModeChanged)
                    .Field("Input", &InputHubController::Input)
                    .Field("Keyboard", &InputHubController::Keyboard)
                    .Field("Mouse", &InputHubController::Mouse)
                    .Field("Gamepad", &InputHubController::Gamepad)
                    .Field("Touchscreen", &InputHubController::Touchscreen)
                    .Property("inputMode", &InputHubController::inputMode)
                    .Method("Process", &InputHubController::Process);
            });
    return type;
}

void InputHubController::Process() {
    // All devices are read before any is judged, so those of lower priority stay current even when
    // another one wins.
    for (const Mode mode : kPriority) {
        if (InputComponentController* controller = ControllerOf(mode)) {
            controller->Process();
        }
    }
    for (const Mode mode : kPriority) {
        const InputComponentController* controller = ControllerOf(mode);
        // With gamepad and keyboard both active the gamepad wins; once it goes idle while a key is
        // held, the next call switches to the keyboard.
        if (controller && controller->IsActive()) {
            if (mode != InputMode) {
                InputMode = mode;
                // Raised only on a change and before Input is updated, so listeners see the new
                // InputMode but still the previous Input.
                OnInputModeChanged.Invoke();
            }
            break;
        }
    }
    // Runs even when every device is idle, which puts a configured start mode into effect. With
    // mode None or an unassigned controller, Input stays as it was.
    if (const InputComponentController* selected = ControllerOf(InputMode)) {
        // The pointer is shared, not the values copied, so what the controller writes later shows
        // through Input too.
        Input = selected->VirtualInput;
    }
}

// Gives null for None and for an unassigned device, and the callers skip both alike.
InputComponentController* InputHubController::ControllerOf(Mode mode) const {
    switch (mode) {
    case Mode::Keyboard:
        return Keyboard.get();
    case Mode::Mouse:
        return Mouse.get();
    case Mode::Gamepad:
        return Gamepad.get();
    case Mode::Touchscreen:
        return Touchscreen.get();
    case Mode::None:
        break;
    }
    return nullptr;
}

} // namespace toolkit
