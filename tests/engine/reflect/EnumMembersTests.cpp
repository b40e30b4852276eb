/*
 * Checks how names and numbers become enum values through EnumMembers lists. A plain enum takes
 * only its listed numbers, while one marked as flags also takes combinations of listed bits.
 */
#include "engine/reflect/EnumMembers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

enum class Shade { Dark = 1, Light = 4 };
enum class Marks { None = 0, Dot = 1, Dash = 2, Ring = 8 };

} // namespace
} // namespace engine

// Specialized here, outside the unnamed namespace, because it must be declared before the first
// lookup that uses it.
template <> struct engine::EnumMembers<engine::Shade> {
    static constexpr EnumMember<engine::Shade> list[] = {{"Dark", engine::Shade::Dark},
                                                         {"Light", engine::Shade::Light}};
};
template <> struct engine::EnumMembers<engine::Marks> {
    static constexpr bool flags = true;
    static constexpr EnumMember<engine::Marks> list[] = {{"None", engine::Marks::None},
                                                         {"Dot", engine::Marks::Dot},
                                                         {"Dash", engine::Marks::Dash},
                                                         {"Ring", engine::Marks::Ring}};
};

namespace engine {
namespace {

TEST(EnumMembersTest, OnlyDeclaredMembersOrForFlagsTheirBitsAreValues) {
    EXPECT_EQ(EnumFromName<Shade>("Light"), Shade::Light);
    EXPECT_FALSE(EnumFromName<Shade>("light"));
    EXPECT_EQ(EnumFromNumber<Shade>(4), Shade::Light);
    // 5 is 1 | 4, the bits of both members, yet it is refused because Shade is not marked as
    // flags.
    for (const std::int64_t undeclared : {0, 2, 5, -1}) {
        EXPECT_FALSE(EnumFromNumber<Shade>(undeclared)) << undeclared;
    }
    EXPECT_EQ(EnumFromNumber<Marks>(11), static_cast<Marks>(11)) << "Dot | Dash | Ring";
    EXPECT_FALSE(EnumFromNumber<Marks>(4)) << "no member has that bit";
    // -8 holds the bit of Ring but also all higher bits, which no member has.
    EXPECT_FALSE(EnumFromNumber<Marks>(-8));
}

} // namespace
} // namespace engine
