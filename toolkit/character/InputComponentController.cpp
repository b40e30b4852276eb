/*
 * The static readers turn control names from the settings into numbers: GetAnalogButton reads one
 * control, GetButton compares that reading with a threshold, and GetAxis combines two readings
 * into a signed value. Derived controllers can use them in Process to fill VirtualInput. IsActive
 * then judges only what Process left there, without touching the device.
 */
#include "toolkit/character/InputComponentController.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"

namespace toolkit {
namespace {

// Matched exactly, including case and spaces. A name missing here is looked up as a key instead.
constexpr std::array<std::string_view, 9> kAxisNames = {"Mouse X",
                                                        "Mouse Y",
                                                        "Mouse ScrollWheel",
                                                        "Gamepad LeftX",
                                                        "Gamepad LeftY",
                                                        "Gamepad RightX",
                                                        "Gamepad RightY",
                                                        "Gamepad LeftTrigger",
                                                        "Gamepad RightTrigger"};

bool IsAxisName(std::string_view name) {
    return std::ranges::find(kAxisNames, name) != kAxisNames.end();
}

// The scroll wheel is not counted, so GetAxis still reads it during a touch.
bool IsMouseAxis(std::string_view name) {
    return name == "Mouse X" || name == "Mouse Y";
}

float Held(bool held) {
    return held ? 1.0f : 0.0f;
}

} // namespace

const engine::TypeInfo& InputComponentController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<InputComponentController, engine::Behaviour>(
            "InputComponentController", [](engine::TypeBuilder<InputComponentController>& t) {
                t.Field("DeviceIndex", &InputComponentController::DeviceIndex)
                    .Field("VirtualInput", &InputComponentController::VirtualInput)
                    .Property("IsActive", &InputComponentController::IsActive)
                    .Method("Process", &InputComponentController::Process);
            });
    return type;
}

bool InputComponentController::IsActive() const {
    if (!VirtualInput) {
        return false;
    }
    // Axis has no dead zone: a value of 0.001 already makes the device active, and so able to win
    // the selection in InputHubController.
    return VirtualInput->Axis != 0.0f || VirtualInput->Direction.sqrMagnitude() >= 1e-10f ||
           VirtualInput->isPressed();
}

float InputComponentController::GetAnalogButton(const std::string& name, bool invert) {
    if (name.empty() || name == "None") {
        return 0.0f;
    }
    // The three button names are handled before the key lookup; "Mouse0" takes the key route
    // further down. Neither route looks at invert.
    if (name == "MouseLeft") {
        return Held(engine::Input::GetMouseButton(0));
    }
    if (name == "MouseRight") {
        return Held(engine::Input::GetMouseButton(1));
    }
    if (name == "MouseMiddle") {
        return Held(engine::Input::GetMouseButton(2));
    }
    if (IsAxisName(name)) {
        const float value = engine::Input::GetAxis(name);
        return invert ? -value : value;
    }
    const std::optional<engine::KeyCode> key = engine::KeyFromMemberName(name);
    return key ? Held(engine::Input::GetKey(*key)) : 0.0f;
}

bool InputComponentController::GetButton(const std::string& name, bool invert, float threshold) {
    if (name.empty()) {
        return false;
    }
    if (!invert) {
        // The comparison is strict: a held key reads 1 and passes a threshold of 0.5, but not one
        // of 1.
        return threshold < GetAnalogButton(name, false);
    }
    return GetAnalogButton(name, true) < -threshold;
}

float InputComponentController::GetAxis(const std::string& negative, const std::string& positive,
                                        bool invert, float sensitivity) {
    // An empty name on either side silences the whole axis. For a one-sided axis use "None", which
    // reads 0 and leaves the other side working.
    if (negative.empty() || positive.empty()) {
        return 0.0f;
    }
    if (engine::Input::touchCount() > 0 && (IsMouseAxis(negative) || IsMouseAxis(positive))) {
        return 0.0f;
    }
    // The same name on both sides means one signed axis, passed on without clamping. "Mouse X" at
    // -3 with sensitivity 0.5 gives -1.5; the subtraction below would always cancel it to 0.
    if (negative == positive) {
        return GetAnalogButton(positive, invert) * sensitivity;
    }
    // Clamping drops the negative half of an axis, so each side only pushes its own way. Readings
    // of 0.75 and 0.25 with sensitivity 2 give 1, or -1 inverted; two held keys cancel to 0.
    const float p = engine::Mathf::Clamp01(GetAnalogButton(positive, false));
    const float n = engine::Mathf::Clamp01(GetAnalogButton(negative, false));
    const float value = p - n;
    return (invert ? -value : value) * sensitivity;
}

} // namespace toolkit
