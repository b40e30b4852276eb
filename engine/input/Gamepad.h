#pragma once
// Gamepad buttons and axes, and their short names as scripts and controller mappings spell them
// ("a", "dpup", "leftx", "righttrigger"); lookups are case-sensitive.

#include <optional>
#include <string_view>

namespace engine {

// Face buttons by position, so layouts with different labels map alike.
enum class GamepadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    Guide,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Sticks in [-1, 1] with y up positive; triggers in [0, 1].
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// "a" South, "b" East, "x" West, "y" North, "leftshoulder", "rightshoulder", "back", "start",
// "guide", "leftstick", "rightstick", "dpup", "dpdown", "dpleft", "dpright"; empty otherwise.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
// "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"; empty otherwise.
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

} // namespace engine
