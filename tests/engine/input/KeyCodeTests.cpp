#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(KeyCodeTest, NamesBothWays) {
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyName(c.key), c.name);
        EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
    }
}

TEST(KeyCodeTest, EveryKeyButNoneHasAUniqueNameThatLeadsBack) {
    EXPECT_EQ(KeyName(KeyCode::None), "");
    for (int value = 1; value < kKeyCodeCount; ++value) {
        const auto key = static_cast<KeyCode>(value);
        ASSERT_FALSE(KeyName(key).empty()) << value;
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
}

TEST(KeyCodeTest, LookupIsCaseSensitiveAndExact) {
    for (const std::string_view name :
         {"A", "Space", "Left Shift", "F1", "", "none", " a", "ctrl"}) {
        EXPECT_FALSE(KeyFromName(name).has_value()) << '"' << name << '"';
    }
}

} // namespace
} // namespace engine
