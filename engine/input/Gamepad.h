#pragma once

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

// The game-controller names: "a" (south), "b", "x", "y", "back", "guide",
// "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup",
// "dpdown", "dpleft", "dpright"; axes "leftx", "lefty", "rightx", "righty",
// "lefttrigger", "righttrigger". Unknown names give none.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

} // namespace engine
