#pragma once
// Keyboard keys, mouse buttons and gamepad buttons by code. Each has a lower-case display name
// ("left shift", "[0]", "mouse 0", "joystick button 0") and a member name spelt as the enum
// ("LeftShift", "Keypad0", "Mouse0", "JoystickButton0"). Both lookups are case-sensitive.

#include <optional>
#include <string_view>

namespace engine {

// One row per group reads better than one key per line.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Delete, Insert, Home, End, PageUp, PageDown,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    // Mouse buttons 0..6 read as keys too; they share state with the mouse buttons.
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    // Gamepad buttons by GamepadButton position (0 South .. 14 DpadRight), held while any
    // connected pad holds them.
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
};
// clang-format on

// Number of KeyCode values, None included.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::JoystickButton14) + 1;

// The key's name; empty for None and for values outside the enum.
std::string_view KeyName(KeyCode key);
// The key with exactly this name; empty when no key has it.
std::optional<KeyCode> KeyFromName(std::string_view name);
// The enum member's own spelling ("Space", "Alpha1"); empty for None and outside the enum.
std::string_view KeyMemberName(KeyCode key);
// The key whose member name is exactly this; empty when none is ("space", "None", "").
std::optional<KeyCode> KeyFromMemberName(std::string_view name);

} // namespace engine
