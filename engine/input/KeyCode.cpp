/*
 * Translates between key codes and two sets of text names, using one constant table as the source
 * for both directions. The four public functions are thin wrappers: each picks the display or the
 * member column with a pointer to member and hands it to a shared search, Lookup for name to key
 * or NameOf for key to name. Both searches walk the table from the front, so cost grows with the
 * number of rows and row order has no effect on correctness as long as keys and names stay unique.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// A key's display name and its member name (the enum's own spelling).
struct KeyNames {
    // Search key for NameOf and the result of Lookup. Rows are found by comparing this value, not
    // by their position in the table.
    KeyCode key;
    // Must be unique in its column, since Lookup stops at the first match. That is why the top-row
    // digit is "1" while the keypad digit is "[1]".
    std::string_view display;
    // Views a string literal, as does the display name, so a view handed to a caller stays valid
    // for the whole run.
    std::string_view member;
};

// Every key but None, with its names.
constexpr std::array kKeyNames = {
    KeyNames{KeyCode::A, "a", "A"},
    KeyNames{KeyCode::B, "b", "B"},
    KeyNames{KeyCode::C, "c", "C"},
    KeyNames{KeyCode::D, "d", "D"},
    KeyNames{KeyCode::E, "e", "E"},
    KeyNames{KeyCode::F, "f", "F"},
    KeyNames{KeyCode::G, "g", "G"},
    KeyNames{KeyCode::H, "h", "H"},
    KeyNames{KeyCode::I, "i", "I"},
    KeyNames{KeyCode::J, "j", "J"},
    KeyNames{KeyCode::K, "k", "K"},
    KeyNames{KeyCode::L, "l", "L"},
    KeyNames{KeyCode::M, "m", "M"},
    KeyNames{KeyCode::N, "n", "N"},
    KeyNames{KeyCode::O, "o", "O"},
    KeyNames{KeyCode::P, "p", "P"},
    KeyNames{KeyCode::Q, "q", "Q"},
    KeyNames{KeyCode::R, "r", "R"},
    KeyNames{KeyCode::S, "s", "S"},
    KeyNames{KeyCode::T, "t", "T"},
    KeyNames{KeyCode::U, "u", "U"},
    KeyNames{KeyCode::V, "v", "V"},
    KeyNames{KeyCode::W, "w", "W"},
    KeyNames{KeyCode::X, "x", "X"},
    KeyNames{KeyCode::Y, "y", "Y"},
    KeyNames{KeyCode::Z, "z", "Z"},
    KeyNames{KeyCode::Alpha0, "0", "Alpha0"},
    KeyNames{KeyCode::Alpha1, "1", "Alpha1"},
    KeyNames{KeyCode::Alpha2, "2", "Alpha2"},
    KeyNames{KeyCode::Alpha3, "3", "Alpha3"},
    KeyNames{KeyCode::Alpha4, "4", "Alpha4"},
    KeyNames{KeyCode::Alpha5, "5", "Alpha5"},
    KeyNames{KeyCode::Alpha6, "6", "Alpha6"},
    KeyNames{KeyCode::Alpha7, "7", "Alpha7"},
    KeyNames{KeyCode::Alpha8, "8", "Alpha8"},
    KeyNames{KeyCode::Alpha9, "9", "Alpha9"},
    KeyNames{KeyCode::F1, "f1", "F1"},
    KeyNames{KeyCode::F2, "f2", "F2"},
    KeyNames{KeyCode::F3, "f3", "F3"},
    KeyNames{KeyCode::F4, "f4", "F4"},
    KeyNames{KeyCode::F5, "f5", "F5"},
    KeyNames{KeyCode::F6, "f6", "F6"},
    KeyNames{KeyCode::F7, "f7", "F7"},
    KeyNames{KeyCode::F8, "f8", "F8"},
    KeyNames{KeyCode::F9, "f9", "F9"},
    KeyNames{KeyCode::F10, "f10", "F10"},
    KeyNames{KeyCode::F11, "f11", "F11"},
    KeyNames{KeyCode::F12, "f12", "F12"},
    KeyNames{KeyCode::Space, "space", "Space"},
    KeyNames{KeyCode::Return, "return", "Return"},
    KeyNames{KeyCode::Escape, "escape", "Escape"},
    KeyNames{KeyCode::Backspace, "backspace", "Backspace"},
    KeyNames{KeyCode::Tab, "tab", "Tab"},
    KeyNames{KeyCode::LeftShift, "left shift", "LeftShift"},
    KeyNames{KeyCode::RightShift, "right shift", "RightShift"},
    KeyNames{KeyCode::LeftControl, "left ctrl", "LeftControl"},
    KeyNames{KeyCode::RightControl, "right ctrl", "RightControl"},
    KeyNames{KeyCode::LeftAlt, "left alt", "LeftAlt"},
    KeyNames{KeyCode::RightAlt, "right alt", "RightAlt"},
    KeyNames{KeyCode::UpArrow, "up", "UpArrow"},
    KeyNames{KeyCode::DownArrow, "down", "DownArrow"},
    KeyNames{KeyCode::LeftArrow, "left", "LeftArrow"},
    KeyNames{KeyCode::RightArrow, "right", "RightArrow"},
    KeyNames{KeyCode::Delete, "delete", "Delete"},
    KeyNames{KeyCode::Insert, "insert", "Insert"},
    KeyNames{KeyCode::Home, "home", "Home"},
    KeyNames{KeyCode::End, "end", "End"},
    KeyNames{KeyCode::PageUp, "page up", "PageUp"},
    KeyNames{KeyCode::PageDown, "page down", "PageDown"},
    KeyNames{KeyCode::Keypad0, "[0]", "Keypad0"},
    KeyNames{KeyCode::Keypad1, "[1]", "Keypad1"},
    KeyNames{KeyCode::Keypad2, "[2]", "Keypad2"},
    KeyNames{KeyCode::Keypad3, "[3]", "Keypad3"},
    KeyNames{KeyCode::Keypad4, "[4]", "Keypad4"},
    KeyNames{KeyCode::Keypad5, "[5]", "Keypad5"},
    KeyNames{KeyCode::Keypad6, "[6]", "Keypad6"},
    KeyNames{KeyCode::Keypad7, "[7]", "Keypad7"},
    KeyNames{KeyCode::Keypad8, "[8]", "Keypad8"},
    KeyNames{KeyCode::Keypad9, "[9]", "Keypad9"},
    KeyNames{KeyCode::Mouse0, "mouse 0", "Mouse0"},
    KeyNames{KeyCode::Mouse1, "mouse 1", "Mouse1"},
    KeyNames{KeyCode::Mouse2, "mouse 2", "Mouse2"},
    KeyNames{KeyCode::Mouse3, "mouse 3", "Mouse3"},
    KeyNames{KeyCode::Mouse4, "mouse 4", "Mouse4"},
    KeyNames{KeyCode::Mouse5, "mouse 5", "Mouse5"},
    KeyNames{KeyCode::Mouse6, "mouse 6", "Mouse6"},
    KeyNames{KeyCode::JoystickButton0, "joystick button 0", "JoystickButton0"},
    KeyNames{KeyCode::JoystickButton1, "joystick button 1", "JoystickButton1"},
    KeyNames{KeyCode::JoystickButton2, "joystick button 2", "JoystickButton2"},
    KeyNames{KeyCode::JoystickButton3, "joystick button 3", "JoystickButton3"},
    KeyNames{KeyCode::JoystickButton4, "joystick button 4", "JoystickButton4"},
    KeyNames{KeyCode::JoystickButton5, "joystick button 5", "JoystickButton5"},
    KeyNames{KeyCode::JoystickButton6, "joystick button 6", "JoystickButton6"},
    KeyNames{KeyCode::JoystickButton7, "joystick button 7", "JoystickButton7"},
    KeyNames{KeyCode::JoystickButton8, "joystick button 8", "JoystickButton8"},
    KeyNames{KeyCode::JoystickButton9, "joystick button 9", "JoystickButton9"},
    KeyNames{KeyCode::JoystickButton10, "joystick button 10", "JoystickButton10"},
    KeyNames{KeyCode::JoystickButton11, "joystick button 11", "JoystickButton11"},
    KeyNames{KeyCode::JoystickButton12, "joystick button 12", "JoystickButton12"},
    KeyNames{KeyCode::JoystickButton13, "joystick button 13", "JoystickButton13"},
    KeyNames{KeyCode::JoystickButton14, "joystick button 14", "JoystickButton14"},
};
// The array takes its size from its rows, so an enum member added before JoystickButton14 without
// a row stops the build here. With 102 codes counting None, the table needs 101 rows. The check
// compares counts only and does not look at which keys the rows name.
static_assert(kKeyNames.size() == kKeyCodeCount - 1, "every key but None has names");

// Finds the row whose chosen column equals the name and returns its key. The field argument
// selects the column, so one search serves both kinds of name. The comparison is exact: with the
// display column "left shift" gives LeftShift, while "LeftShift" matches nothing there.
std::optional<KeyCode> Lookup(std::string_view name, std::string_view KeyNames::*field) {
    const auto* it = std::ranges::find(kKeyNames, name, field);
    // Reached for an unknown name, an empty one and "None", because no row holds any of them. The
    // test has to come before the iterator is dereferenced.
    if (it == kKeyNames.end()) {
        return std::nullopt;
    }
    return it->key;
}

// The reverse of Lookup: finds the row by key and reads the chosen column. Searching instead of
// indexing by the enum value means a number cast from outside the enum simply finds no row.
std::string_view NameOf(KeyCode key, std::string_view KeyNames::*field) {
    const auto* it = std::ranges::find(kKeyNames, key, &KeyNames::key);
    // None has no row, so it ends up here as an empty view, whose data() is null; use its size
    // rather than treating it as a C string.
    return it == kKeyNames.end() ? std::string_view() : (*it).*field;
}

} // namespace

// Round-trips with KeyFromName for every key in the table: UpArrow gives "up", and "up" gives
// UpArrow again.
std::string_view KeyName(KeyCode key) {
    return NameOf(key, &KeyNames::display);
}

// Searches display names only, so "a" finds A but "A" finds nothing.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    return Lookup(name, &KeyNames::display);
}

std::string_view KeyMemberName(KeyCode key) {
    return NameOf(key, &KeyNames::member);
}

// Searches member names only, so "A" finds A but "a" finds nothing.
std::optional<KeyCode> KeyFromMemberName(std::string_view name) {
    return Lookup(name, &KeyNames::member);
}

} // namespace engine
