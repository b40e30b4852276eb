#include "engine/input/Gamepad.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array kButtonNames = {
    std::pair{GamepadButton::South, std::string_view("a")},
    std::pair{GamepadButton::East, std::string_view("b")},
    std::pair{GamepadButton::West, std::string_view("x")},
    std::pair{GamepadButton::North, std::string_view("y")},
    std::pair{GamepadButton::LeftShoulder, std::string_view("leftshoulder")},
    std::pair{GamepadButton::RightShoulder, std::string_view("rightshoulder")},
    std::pair{GamepadButton::Back, std::string_view("back")},
    std::pair{GamepadButton::Start, std::string_view("start")},
    std::pair{GamepadButton::Guide, std::string_view("guide")},
    std::pair{GamepadButton::LeftStick, std::string_view("leftstick")},
    std::pair{GamepadButton::RightStick, std::string_view("rightstick")},
    std::pair{GamepadButton::DpadUp, std::string_view("dpup")},
    std::pair{GamepadButton::DpadDown, std::string_view("dpdown")},
    std::pair{GamepadButton::DpadLeft, std::string_view("dpleft")},
    std::pair{GamepadButton::DpadRight, std::string_view("dpright")},
};
static_assert(kButtonNames.size() == static_cast<std::size_t>(GamepadButton::Count));

constexpr std::array kAxisNames = {
    std::pair{GamepadAxis::LeftX, std::string_view("leftx")},
    std::pair{GamepadAxis::LeftY, std::string_view("lefty")},
    std::pair{GamepadAxis::RightX, std::string_view("rightx")},
    std::pair{GamepadAxis::RightY, std::string_view("righty")},
    std::pair{GamepadAxis::LeftTrigger, std::string_view("lefttrigger")},
    std::pair{GamepadAxis::RightTrigger, std::string_view("righttrigger")},
};
static_assert(kAxisNames.size() == static_cast<std::size_t>(GamepadAxis::Count));

template <typename Table>
auto FindByName(const Table& table, std::string_view name)
    -> std::optional<typename Table::value_type::first_type> {
    const auto it = std::ranges::find(table, name, &Table::value_type::second);
    if (it == table.end()) {
        return std::nullopt;
    }
    return it->first;
}

} // namespace

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    return FindByName(kButtonNames, name);
}

std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
    return FindByName(kAxisNames, name);
}

} // namespace engine
