/*
 * Translates textual control names into button and axis enum values. Both public functions hold a
 * constant table and pass it to one shared search, which reports an unknown name as an empty
 * optional.
 */
#include "engine/input/Gamepad.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// Linear search using exact, case-sensitive comparison; the first match wins.
template <typename T, std::size_t N>
std::optional<T> Lookup(const std::array<std::pair<std::string_view, T>, N>& names,
                        std::string_view name) {
    for (const auto& [candidate, value] : names) {
        if (candidate == name) {
            return value;
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    using B = GamepadButton;
    // The size must match the rows: a smaller one fails to compile, a larger one adds
    // value-initialised entries to the search. Letters map to positions, so "a" gives South.
    static constexpr std::array<std::pair<std::string_view, B>, 15> kNames = {{
        {"a", B::South},
        {"b", B::East},
        {"x", B::West},
        {"y", B::North},
        {"back", B::Back},
        {"guide", B::Guide},
        {"start", B::Start},
        {"leftstick", B::LeftStick},
        {"rightstick", B::RightStick},
        {"leftshoulder", B::LeftShoulder},
        {"rightshoulder", B::RightShoulder},
        {"dpup", B::DpadUp},
        {"dpdown", B::DpadDown},
        {"dpleft", B::DpadLeft},
        {"dpright", B::DpadRight},
    }};
    return Lookup(kNames, name);
}

std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
    using A = GamepadAxis;
    // Triggers are listed here as axes, so the button lookup does not find them.
    static constexpr std::array<std::pair<std::string_view, A>, 6> kNames = {{
        {"leftx", A::LeftX},
        {"lefty", A::LeftY},
        {"rightx", A::RightX},
        {"righty", A::RightY},
        {"lefttrigger", A::LeftTrigger},
        {"righttrigger", A::RightTrigger},
    }};
    return Lookup(kNames, name);
}

} // namespace engine
