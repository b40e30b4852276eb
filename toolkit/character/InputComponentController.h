#pragma once
// Base of the device controllers: each owns one virtual input and fills it from one device when
// its hub processes it, once per physics step. Device controls are read by name: "None",
// "MouseLeft", "MouseRight", "MouseMiddle", the platform's axes ("Mouse X", "Mouse Y",
// "Mouse ScrollWheel" and the gamepad axes "Gamepad LeftX" .. "Gamepad RightTrigger"), or a
// key-code member name ("Space", "W", "Mouse0", "JoystickButton0"). Other names read 0.

#include <string>

#include "engine/runtime/Behaviour.h"
#include "toolkit/character/VirtualInputComponent.h"

namespace toolkit {

class InputComponentController : public engine::Behaviour {
    ENGINE_COMPONENT(InputComponentController, engine::Behaviour)
public:
    enum class MouseButtonCode { None = 0, Left = 1, Right = 2, Middle = 3 };

    int DeviceIndex = 0; // copied by the device configuration; nothing else reads it
    VirtualInputPtr VirtualInput = std::make_shared<VirtualInputComponent>();

    // Writes VirtualInput from the device; the base does nothing.
    virtual void Process() {}
    // Axis not 0, or direction not zero (squared length >= 1e-10), or pressed.
    bool IsActive() const;

    // One control by name: 0 or 1 for buttons and keys, the axis value (negated when `invert`)
    // for axis names; 0 for an empty or unknown name.
    static float GetAnalogButton(const std::string& name, bool invert);
    static bool GetButton(const std::string& name, bool invert, float threshold);
    static float GetAxis(const std::string& negative, const std::string& positive, bool invert,
                         float sensitivity);
};

} // namespace toolkit
