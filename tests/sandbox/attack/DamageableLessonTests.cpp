/*
 * Checks that the practice target answers plain damage with a log line, printing 10 without
 * decimals and 2.5 with one, and that it throws for damage that comes with a ray and a hit.
 */
#include "sandbox/attack/DamageableLesson.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"

namespace sandbox::testing {
namespace {

using namespace sandbox::Code::Source::Lessons;

TEST_F(AttackWorldFixture, DamageableLessonLogsPlainDamageAndRefusesDetails) {
    auto& target = Target<DamageableLesson>({0, 0, 0});
    engine::LogCapture log;
    target.ApplyDamage(10);
    target.ApplyDamage(2.5f);
    EXPECT_EQ(log.Count("Damage 10 is applied!"), 1u);
    EXPECT_EQ(log.Count("Damage 2.5 is applied!"), 1u);
    EXPECT_THROW(target.ApplyDamage(10, engine::Ray(), engine::RaycastHit()), std::logic_error);
}

} // namespace
} // namespace sandbox::testing
