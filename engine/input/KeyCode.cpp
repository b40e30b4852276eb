#include "engine/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

using KeyNamePair = std::pair<KeyCode, std::string_view>;

// Every key but None, with its name.
constexpr std::array kKeyNames = {
    KeyNamePair{KeyCode::A, "a"},
    KeyNamePair{KeyCode::B, "b"},
    KeyNamePair{KeyCode::C, "c"},
    KeyNamePair{KeyCode::D, "d"},
    KeyNamePair{KeyCode::E, "e"},
    KeyNamePair{KeyCode::F, "f"},
    KeyNamePair{KeyCode::G, "g"},
    KeyNamePair{KeyCode::H, "h"},
    KeyNamePair{KeyCode::I, "i"},
    KeyNamePair{KeyCode::J, "j"},
    KeyNamePair{KeyCode::K, "k"},
    KeyNamePair{KeyCode::L, "l"},
    KeyNamePair{KeyCode::M, "m"},
    KeyNamePair{KeyCode::N, "n"},
    KeyNamePair{KeyCode::O, "o"},
    KeyNamePair{KeyCode::P, "p"},
    KeyNamePair{KeyCode::Q, "q"},
    KeyNamePair{KeyCode::R, "r"},
    KeyNamePair{KeyCode::S, "s"},
    KeyNamePair{KeyCode::T, "t"},
    KeyNamePair{KeyCode::U, "u"},
    KeyNamePair{KeyCode::V, "v"},
    KeyNamePair{KeyCode::W, "w"},
    KeyNamePair{KeyCode::X, "x"},
    KeyNamePair{KeyCode::Y, "y"},
    KeyNamePair{KeyCode::Z, "z"},
    KeyNamePair{KeyCode::Alpha0, "0"},
    KeyNamePair{KeyCode::Alpha1, "1"},
    KeyNamePair{KeyCode::Alpha2, "2"},
    KeyNamePair{KeyCode::Alpha3, "3"},
    KeyNamePair{KeyCode::Alpha4, "4"},
    KeyNamePair{KeyCode::Alpha5, "5"},
    KeyNamePair{KeyCode::Alpha6, "6"},
    KeyNamePair{KeyCode::Alpha7, "7"},
    KeyNamePair{KeyCode::Alpha8, "8"},
    KeyNamePair{KeyCode::Alpha9, "9"},
    KeyNamePair{KeyCode::F1, "f1"},
    KeyNamePair{KeyCode::F2, "f2"},
    KeyNamePair{KeyCode::F3, "f3"},
    KeyNamePair{KeyCode::F4, "f4"},
    KeyNamePair{KeyCode::F5, "f5"},
    KeyNamePair{KeyCode::F6, "f6"},
    KeyNamePair{KeyCode::F7, "f7"},
    KeyNamePair{KeyCode::F8, "f8"},
    KeyNamePair{KeyCode::F9, "f9"},
    KeyNamePair{KeyCode::F10, "f10"},
    KeyNamePair{KeyCode::F11, "f11"},
    KeyNamePair{KeyCode::F12, "f12"},
    KeyNamePair{KeyCode::Space, "space"},
    KeyNamePair{KeyCode::Return, "return"},
    KeyNamePair{KeyCode::Escape, "escape"},
    KeyNamePair{KeyCode::Backspace, "backspace"},
    KeyNamePair{KeyCode::Tab, "tab"},
    KeyNamePair{KeyCode::LeftShift, "left shift"},
    KeyNamePair{KeyCode::RightShift, "right shift"},
    KeyNamePair{KeyCode::LeftControl, "left ctrl"},
    KeyNamePair{KeyCode::RightControl, "right ctrl"},
    KeyNamePair{KeyCode::LeftAlt, "left alt"},
    KeyNamePair{KeyCode::RightAlt, "right alt"},
    KeyNamePair{KeyCode::UpArrow, "up"},
    KeyNamePair{KeyCode::DownArrow, "down"},
    KeyNamePair{KeyCode::LeftArrow, "left"},
    KeyNamePair{KeyCode::RightArrow, "right"},
    KeyNamePair{KeyCode::Delete, "delete"},
    KeyNamePair{KeyCode::Insert, "insert"},
    KeyNamePair{KeyCode::Home, "home"},
    KeyNamePair{KeyCode::End, "end"},
    KeyNamePair{KeyCode::PageUp, "page up"},
    KeyNamePair{KeyCode::PageDown, "page down"},
    KeyNamePair{KeyCode::Keypad0, "[0]"},
    KeyNamePair{KeyCode::Keypad1, "[1]"},
    KeyNamePair{KeyCode::Keypad2, "[2]"},
    KeyNamePair{KeyCode::Keypad3, "[3]"},
    KeyNamePair{KeyCode::Keypad4, "[4]"},
    KeyNamePair{KeyCode::Keypad5, "[5]"},
    KeyNamePair{KeyCode::Keypad6, "[6]"},
    KeyNamePair{KeyCode::Keypad7, "[7]"},
    KeyNamePair{KeyCode::Keypad8, "[8]"},
    KeyNamePair{KeyCode::Keypad9, "[9]"},
    KeyNamePair{KeyCode::Mouse0, "mouse 0"},
    KeyNamePair{KeyCode::Mouse1, "mouse 1"},
    KeyNamePair{KeyCode::Mouse2, "mouse 2"},
    KeyNamePair{KeyCode::Mouse3, "mouse 3"},
    KeyNamePair{KeyCode::Mouse4, "mouse 4"},
    KeyNamePair{KeyCode::Mouse5, "mouse 5"},
    KeyNamePair{KeyCode::Mouse6, "mouse 6"},
};
static_assert(kKeyNames.size() == kKeyCodeCount - 1, "every key but None has a name");

} // namespace

std::string_view KeyName(KeyCode key) {
    const auto* it = std::ranges::find(kKeyNames, key, &KeyNamePair::first);
    return it == kKeyNames.end() ? std::string_view() : it->second;
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    const auto* it = std::ranges::find(kKeyNames, name, &KeyNamePair::second);
    if (it == kKeyNames.end()) {
        return std::nullopt;
    }
    return it->first;
}

} // namespace engine
