/*
 * Checks the health rules shared by player and enemy units. Damage with a ray and a hit lowers
 * health, while the plain overload leaves it alone. Health is clamped at both ends, and a unit
 * counts as alive while it is above zero.
 */
#include "sandbox/attack/Unit.h"

#include <gtest/gtest.h>

#include "sandbox/attack/EnemyUnit.h"
#include "sandbox/attack/PlayerUnit.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"

namespace sandbox::testing {
namespace {

using namespace sandbox::Code::Source::Lessons;

struct DamageCase {
    float health;
    float damage;
    float expected;
    bool alive;
};

class LessonUnitDamageTest : public AttackWorldFixture,
                             public ::testing::WithParamInterface<DamageCase> {};

TEST_P(LessonUnitDamageTest, ShotsWearHealthDownToZero) {
    const DamageCase& c = GetParam();
    auto& unit = Target<PlayerUnit>({0, 0, 0});
    unit.SetHealth(c.health);
    unit.ApplyDamage(c.damage, engine::Ray(), engine::RaycastHit());
    EXPECT_EQ(unit.Health(), c.expected);
    EXPECT_EQ(unit.IsAlive(), c.alive);
}

// The second case takes 10 from 5 and stops at 0 instead of -5. The third lands exactly on 0,
// which already means dead. Zero damage is accepted and changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, LessonUnitDamageTest,
                         ::testing::Values(DamageCase{100, 10, 90, true},
                                           DamageCase{5, 10, 0, false},
                                           DamageCase{10, 10, 0, false},
                                           DamageCase{10, 0, 10, true}));

TEST_F(AttackWorldFixture, LessonUnitHealthStaysWithinZeroAndTwoToThe31) {
    auto& unit = Target<EnemyUnit>({0, 0, 0});
    EXPECT_EQ(unit.Health(), 100);
    unit.SetHealth(1e12f);
    // 2 to the 31st is a power of two, which a float holds exactly, so an exact comparison works.
    EXPECT_EQ(unit.Health(), 2147483648.0f);
    unit.SetHealth(-3);
    EXPECT_EQ(unit.Health(), 0);
    EXPECT_FALSE(unit.IsAlive());
}

TEST_F(AttackWorldFixture, LessonUnitRejectsNegativeDamageAndIgnoresPlainDamage) {
    auto& unit = Target<EnemyUnit>({0, 0, 0});
    // Negative damage would heal, so it is refused with an error that names the argument.
    EXPECT_NE(ErrorOf<std::out_of_range>([&] {
                  unit.ApplyDamage(-1, engine::Ray(), engine::RaycastHit());
              }).find("damage"),
              std::string::npos);
    unit.ApplyDamage(50);
    EXPECT_EQ(unit.Health(), 100);
}

} // namespace
} // namespace sandbox::testing
