/*
 * Checks how often the blast damages what its overlap search finds. PerformAttack refills
 * _damageableResults, then hits the first entry twice and the others once, so the order of the
 * search decides who takes the extra hit.
 */
#include "sandbox/attack/FastOverlapLessonWithAttack.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sandbox/attack/DamageableLesson.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"

namespace sandbox::testing {
namespace {

using namespace sandbox::Code::Source::Lessons;

class FastOverlapLessonWithAttackTest : public AttackWorldFixture {
protected:
    // The box is centred on the object at the origin and reaches from x = -5 to 5, but just 0.5 m
    // up and down.
    FastOverlapLessonWithAttackTest() {
        auto& object = world.scene().CreateObject("Blast");
        attack = &object.AddComponent<FastOverlapLessonWithAttack>();
        attack->_overlapSettings.SetOverlapPoint(&object.transform());
        attack->_overlapSettings.SetSearchMask(kTargets);
        attack->_overlapSettings.SetBoxSize({10, 1, 1});
    }
    FastOverlapLessonWithAttack* attack = nullptr;
};

TEST_F(FastOverlapLessonWithAttackTest, ASingleTargetLogsTheDamageTwicePerAttack) {
    Target<DamageableLesson>({1, 0, 0});
    engine::LogCapture log;
    attack->PerformAttack();
    EXPECT_EQ(log.Count("Damage 10 is applied!"), 2u);
}

// Both targets are 2 m from the centre, so the one created first is expected to come first.
TEST_F(FastOverlapLessonWithAttackTest, TheFirstReceiverIsHitTwiceTheOthersOnce) {
    auto& first = Target<ShotRecorder>({-2, 0, 0}, 0.5f);
    auto& second = Target<ShotRecorder>({2, 0, 0}, 0.5f);
    Wall({1, 0, 0});
    attack->_overlapSettings.SetObstaclesMask(kWalls);
    attack->PerformAttack();
    EXPECT_EQ(first.plainDamage.size(), 2u);
    EXPECT_EQ(second.plainDamage.size(), 1u);

    // The mask alone changed nothing above. With the switch on, the wall at x = 1 hides the second
    // target, whose count stays at 1.
    attack->_overlapSettings.EnableObstacleConsideration();
    attack->PerformAttack();
    EXPECT_EQ(second.plainDamage.size(), 1u);
    EXPECT_EQ(attack->_damageableResults, std::vector<IDamageable*>{&first});
}

TEST_F(FastOverlapLessonWithAttackTest, NothingInTheVolumeHurtsNoOne) {
    auto& outside = Target<ShotRecorder>({0, 3, 0}, 0.5f);
    attack->PerformAttack();
    EXPECT_TRUE(outside.plainDamage.empty());
    EXPECT_TRUE(attack->_damageableResults.empty());
}

} // namespace
} // namespace sandbox::testing
