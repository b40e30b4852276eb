/*
 * Checks the lookups between key codes and their two sets of names, the lowercase script names and
 * the enum member names, and those from script names to gamepad buttons and axes. Hand-picked
 * samples fix the spelling, and loops over the whole enum then check that every name leads back to
 * its key. Failed lookups return an empty optional and do not throw.
 */
#include "engine/input/KeyCode.h"

#include "engine/input/Gamepad.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(KeyCodeTest, NamesBothWays) {
    // Samples from each family of keys. Some spellings do not follow from the member name, such as
    // "right ctrl", "up" or "[0]".
    const struct {
        KeyCode key;
        std::string_view name;
    } cases[] = {
        {KeyCode::A, "a"},
        {KeyCode::Z, "z"},
        {KeyCode::Alpha0, "0"},
        {KeyCode::Alpha9, "9"},
        {KeyCode::F1, "f1"},
        {KeyCode::F12, "f12"},
        {KeyCode::Space, "space"},
        {KeyCode::Return, "return"},
        {KeyCode::LeftShift, "left shift"},
        {KeyCode::RightControl, "right ctrl"},
        {KeyCode::LeftAlt, "left alt"},
        {KeyCode::UpArrow, "up"},
        {KeyCode::RightArrow, "right"},
        {KeyCode::PageDown, "page down"},
        {KeyCode::Keypad0, "[0]"},
        {KeyCode::Keypad9, "[9]"},
        {KeyCode::Mouse0, "mouse 0"},
        {KeyCode::Mouse6, "mouse 6"},
        {KeyCode::JoystickButton0, "joystick button 0"},
        {KeyCode::JoystickButton14, "joystick button 14"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyName(c.key), c.name);
        EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
    }
}

TEST(KeyCodeTest, EveryKeyButNoneHasAUniqueNameThatLeadsBack) {
    EXPECT_EQ(KeyName(KeyCode::None), "");
    // The loop starts at 1 to skip None and relies on key values running without gaps up to
    // kKeyCodeCount.
    for (int value = 1; value < kKeyCodeCount; ++value) {
        const auto key = static_cast<KeyCode>(value);
        ASSERT_FALSE(KeyName(key).empty()) << value;
        // The round trip also proves uniqueness: if two keys shared a name, the lookup could
        // return only one of them and the other would fail.
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
}

TEST(KeyCodeTest, MemberNamesAreTheEnumsOwnSpelling) {
    const struct {
        KeyCode key;
        std::string_view member;
    } cases[] = {
        {KeyCode::W, "W"},
        {KeyCode::Alpha1, "Alpha1"},
        {KeyCode::Space, "Space"},
        {KeyCode::LeftShift, "LeftShift"},
        {KeyCode::UpArrow, "UpArrow"},
        {KeyCode::Keypad5, "Keypad5"},
        {KeyCode::Mouse0, "Mouse0"},
        {KeyCode::JoystickButton0, "JoystickButton0"},
        {KeyCode::JoystickButton14, "JoystickButton14"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyMemberName(c.key), c.member);
        EXPECT_EQ(KeyFromMemberName(c.member), c.key) << c.member;
    }
    EXPECT_EQ(KeyMemberName(KeyCode::None), "");
    for (int value = 1; value < kKeyCodeCount; ++value) {
        const auto key = static_cast<KeyCode>(value);
        EXPECT_EQ(KeyFromMemberName(KeyMemberName(key)), key) << KeyMemberName(key);
    }
    // Script names, wrong case, None, the number after the last joystick button and plausible
    // aliases must all be refused.
    for (const std::string_view name :
         {"space", "w", "None", "", "leftShift", "Mouse 0", "JoystickButton15", "MouseLeft"}) {
        EXPECT_FALSE(KeyFromMemberName(name).has_value()) << '"' << name << '"';
    }
}

TEST(KeyCodeTest, GamepadNamesAsScriptsSpellThem) {
    EXPECT_EQ(GamepadButtonFromName("a"), GamepadButton::South);
    EXPECT_EQ(GamepadButtonFromName("y"), GamepadButton::North);
    EXPECT_EQ(GamepadButtonFromName("dpright"), GamepadButton::DpadRight);
    EXPECT_EQ(GamepadAxisFromName("leftx"), GamepadAxis::LeftX);
    EXPECT_EQ(GamepadAxisFromName("righttrigger"), GamepadAxis::RightTrigger);
    // Each string has to fail in both lookups: wrong case, a member name, an inner space, and a
    // mere prefix of "lefttrigger".
    for (const std::string_view name : {"A", "", "South", "left x", "lefttrig"}) {
        EXPECT_FALSE(GamepadButtonFromName(name).has_value()) << name;
        EXPECT_FALSE(GamepadAxisFromName(name).has_value()) << name;
    }
}

TEST(KeyCodeTest, LookupIsCaseSensitiveAndExact) {
    // No trimming, case folding or partial match: " a" and "ctrl" fail although "a" and "right
    // ctrl" are names.
    for (const std::string_view name :
         {"A", "Space", "Left Shift", "F1", "", "none", " a", "ctrl"}) {
        EXPECT_FALSE(KeyFromName(name).has_value()) << '"' << name << '"';
    }
}

} // namespace
} // namespace engine
