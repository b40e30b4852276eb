/*
 * Checks colour conversion to and from hex text and bytes, and the arithmetic on float colours.
 * Hex cases are compared as Color32, so that float rounding does not matter, while the arithmetic
 * cases use values that mostly compare exactly.
 */
#include "engine/core/math/Color.h"
#include "engine/core/math/MathIO.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, FromHex) {
    struct Case {
        const char* hex;
        std::optional<Color32> expected;
    };
    // Six or eight digits of either case are accepted, with at most one leading '#'. Six digits
    // mean an alpha of 255; three or seven digits, an empty text and letters beyond F give no
    // colour.
    const Case cases[] = {
        {"#FF0000", Color32(255, 0, 0, 255)},
        {"#00ff0080", Color32(0, 255, 0, 128)},
        {"336699", Color32(0x33, 0x66, 0x99, 255)},
        {"#aBcDeF12", Color32(0xAB, 0xCD, 0xEF, 0x12)},
        {"#FFF", std::nullopt},
        {"", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF00000", std::nullopt},
        {"##FF0000", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Color> color = Color::FromHex(c.hex);
        // Once this holds, a parsed colour implies an expected one, so both can be dereferenced
        // below.
        ASSERT_EQ(color.has_value(), c.expected.has_value()) << c.hex;
        if (color) {
            EXPECT_EQ(Color32(*color), *c.expected) << c.hex;
        }
    }
    EXPECT_EQ(Color::FromHex("#FF0000"), Color::red());
}

TEST(ColorTest, ToHexRoundTrip) {
    EXPECT_EQ(Color::red().ToHex(), "#FF0000FF");
    // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153, or 33, 66 and 99 in hex.
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.0f).ToHex(), "#33669900");
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f).ToHex(), "#FF0080FF"); // clamped; 127.5 rounds up
    // ToHex writes '#', upper case and eight digits, so only texts in that form come back
    // unchanged.
    const char* hexes[] = {"#12345678", "#FFFFFFFF", "#00000000", "#A0B1C2D3"};
    for (const char* hex : hexes) {
        EXPECT_EQ(Color::FromHex(hex)->ToHex(), hex);
    }
}

TEST(ColorTest, ArithmeticAndHelpers) {
    static_assert(Color().a == 1.0f && Color(1, 0, 0).a == 1.0f);
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Alpha is added like the other channels and is not clamped: 1 + 1 = 2.
    EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 1), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(Color::white() - Color::red(), Color(0, 1, 1, 0));
    EXPECT_EQ(Color::white() / 2.0f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
    // Lerp limits the factor, so 3 acts as 1. LerpUnclamped uses 2 as given: 0 + 2 * 0.5 = 1.
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::gray(), 2.0f), Color::white());
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::green().grayscale(), 0.587f, 1e-6f);
    EXPECT_EQ(Color32(Color(0.5f, 1.0f, 0.0f, 0.2f)), Color32(128, 255, 0, 51));
    EXPECT_TRUE(Approximately(Color(Color32(255, 0, 51, 255)), Color(1.0f, 0.0f, 0.2f, 1.0f)));
}

} // namespace
} // namespace engine
