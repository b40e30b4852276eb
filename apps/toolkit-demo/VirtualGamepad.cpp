/*
 * Adds three script actions that attach, detach and drive one virtual SDL joystick. Each action
 * pairs a check of its JSON value with a function that applies it; the apply functions read keys
 * and dereference lookups untested, so they rely on the check having accepted the value first. All
 * of them share the pad held by Pad(). It has to be attached before an axis or button event, which
 * otherwise fails with a message.
 */
#include "apps/toolkit-demo/VirtualGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Gamepad.h"

namespace toolkit_demo {

namespace {

// The attached pad, closed and detached again when the process ends.
class VirtualPad {
public:
    ~VirtualPad() { Detach(); }

    void Attach(const runner::ScriptEvent& event) {
        // Attaching twice keeps the first pad; a second one would overwrite the handle needed to
        // close it.
        if (joystick_) {
            return;
        }
        // Starting the game controller subsystem also starts SDL's joystick subsystem, which the
        // virtual pad needs.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            event.Fail(std::string("no gamepad subsystem: ") + SDL_GetError());
        }
        // The last argument asks for no hats: SDL's controller layout counts the D-pad among the
        // buttons.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                    static_cast<int>(engine::GamepadAxis::Count),
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        // A negative index is SDL's sign of failure. It leaves the handle null like a failed open,
        // so one test covers both.
        joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (!joystick_) {
            event.Fail(std::string("the virtual pad did not attach: ") + SDL_GetError());
        }
        index_ = index;
    }
    void Detach() {
        if (joystick_) {
            SDL_JoystickClose(joystick_);
            SDL_JoystickDetachVirtual(index_);
            // Makes a repeated detach, and the destructor after it, do nothing, and lets a later
            // attach open a new pad.
            joystick_ = nullptr;
        }
    }
    SDL_Joystick* joystick(const runner::ScriptEvent& event) const {
        if (!joystick_) {
            event.Fail("no virtual pad: attach it with \"virtualGamepad\": true first");
        }
        return joystick_;
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    int index_ = -1;
};

VirtualPad& Pad() {
    // Created on first use and then shared, so a run whose script never touches the pad makes
    // none.
    static VirtualPad pad;
    return pad;
}

// The virtual pad's axes and buttons are numbered as SDL's controller axes and buttons.
int SdlAxis(engine::GamepadAxis axis) {
    switch (axis) {
    case engine::GamepadAxis::LeftX:
        return SDL_CONTROLLER_AXIS_LEFTX;
    case engine::GamepadAxis::LeftY:
        return SDL_CONTROLLER_AXIS_LEFTY;
    case engine::GamepadAxis::RightX:
        return SDL_CONTROLLER_AXIS_RIGHTX;
    case engine::GamepadAxis::RightY:
        return SDL_CONTROLLER_AXIS_RIGHTY;
    case engine::GamepadAxis::LeftTrigger:
        return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    // Takes the right trigger, along with any value not named above.
    default:
        return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }
}

std::string CheckAxis(const nlohmann::json& value) {
    // The order matters: operator[] on a const json requires the key to exist, so each lookup
    // comes after its contains() test. The number's range is not tested here, since ApplyAxis
    // clamps it.
    if (!value.is_object() || !value.contains("axis") || !value["axis"].is_string() ||
        !engine::GamepadAxisFromName(value["axis"].get<std::string>()) ||
        !value.contains("value") || !value["value"].is_number()) {
        return "expected {\"axis\": \"leftx\", \"value\": number}";
    }
    return "";
}

std::string CheckButton(const nlohmann::json& value) {
    // The name is looked up in SDL's own table, so SDL's spelling counts, such as "a" or
    // "leftshoulder".
    if (!value.is_object() || !value.contains("button") || !value["button"].is_string() ||
        SDL_GameControllerGetButtonFromString(value["button"].get<std::string>().c_str()) ==
            SDL_CONTROLLER_BUTTON_INVALID ||
        !value.contains("down") || !value["down"].is_boolean()) {
        return "expected {\"button\": \"a\", \"down\": true}";
    }
    return "";
}

void ApplyAxis(engine::World&, const runner::ScriptEvent& event) {
    const engine::GamepadAxis axis =
        *engine::GamepadAxisFromName(event.value["axis"].get<std::string>());
    // Clamped before scaling, so that the result fits 16 bits: 1.5 becomes 1 and then 32767.
    float value = std::clamp(event.value["value"].get<float>(), -1.0f, 1.0f);
    if (axis == engine::GamepadAxis::LeftY || axis == engine::GamepadAxis::RightY) {
        value = -value; // SDL's sticks point y down
    }
    // For "lefty" at 0.8 the value is now -0.8, and -0.8 * 32767 = -26213.6 rounds to -26214. Full
    // deflection gives 32767 either way, so -32768 is not reached.
    SDL_JoystickSetVirtualAxis(Pad().joystick(event), SdlAxis(axis),
                               static_cast<Sint16>(std::lround(value * 32767.0f)));
}

void ApplyButton(engine::World&, const runner::ScriptEvent& event) {
    const SDL_GameControllerButton button =
        SDL_GameControllerGetButtonFromString(event.value["button"].get<std::string>().c_str());
    SDL_JoystickSetVirtualButton(Pad().joystick(event), button,
                                 event.value["down"].get<bool>() ? SDL_PRESSED : SDL_RELEASED);
}

} // namespace

void AddVirtualGamepadActions(runner::ScriptExtensions& extensions) {
    extensions.actions["virtualGamepad"] = {
        [](const nlohmann::json& value) {
            return value.is_boolean() ? std::string() : std::string("expected true or false");
        },
        [](engine::World&, const runner::ScriptEvent& event) {
            // false without an attached pad is accepted and does nothing.
            event.value.get<bool>() ? Pad().Attach(event) : Pad().Detach();
        }};
    extensions.actions["virtualGamepadAxis"] = {CheckAxis, ApplyAxis};
    extensions.actions["virtualGamepadButton"] = {CheckButton, ApplyButton};
}

} // namespace toolkit_demo
