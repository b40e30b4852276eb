#include "sandbox/attack/OverlapAttackLesson.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sandbox/attack/DamageableLesson.h"
#include "sandbox/attack/EnemyUnit.h"
#include "sandbox/attack/FastOverlapLessonWithAttack.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"

namespace sandbox::testing {
namespace {

using namespace sandbox::Code::Source::Lessons;

class OverlapAttackLessonTest : public AttackWorldFixture {
protected:
    OverlapAttackLessonTest() {
        auto& object = world.scene().CreateObject("Blade");
        attack = &object.AddComponent<OverlapAttackLesson>();
        attack->_overlapStartPoint = &object.transform();
        attack->_searchLayerMask = kTargets;
        attack->_obstacleLayerMask = kWalls;
        attack->_boxSize = {10, 1, 1};
        near = &Target<ShotRecorder>({-3, 0, 0}, 0.5f);
        far = &Target<ShotRecorder>({3, 0, 0}, 0.5f);
        Wall({1.5f, 0, 0});
    }
    OverlapAttackLesson* attack = nullptr;
    ShotRecorder* near = nullptr;
    ShotRecorder* far = nullptr;
};

TEST_F(OverlapAttackLessonTest, DamagesEveryReceiverInTheBox) {
    attack->PerformAttack();
    EXPECT_EQ(attack->_overlapResultsCount, 2);
    EXPECT_EQ(near->plainDamage, std::vector<float>{10});
    EXPECT_EQ(far->plainDamage, std::vector<float>{10});
}

TEST_F(OverlapAttackLessonTest, SkipsATargetBehindAWallWhenObstaclesCount) {
    attack->_considerObstacles = true;
    attack->PerformAttack();
    EXPECT_EQ(near->plainDamage.size(), 1u);
    EXPECT_TRUE(far->plainDamage.empty());
}

TEST_F(OverlapAttackLessonTest, SphereReachesOnlyItsRadiusAndEachColliderCounts) {
    attack->_overlapType = OverlapType::Sphere;
    attack->_sphereRadius = 1;
    attack->_offset = {-3, 0, 0};
    near->sceneObject().AddComponent<engine::BoxCollider>().center = {0, 0.3f, 0};
    EXPECT_TRUE(attack->TryFindEnemies());
    EXPECT_EQ(attack->_overlapResultsCount, 2);
    attack->TryAttackEnemies();
    EXPECT_EQ(near->plainDamage.size(), 2u);
    EXPECT_TRUE(far->plainDamage.empty());

    attack->_offset = {0, 5, 0};
    EXPECT_FALSE(attack->TryFindEnemies());
}

TEST_F(OverlapAttackLessonTest, UnknownShapeIsRejectedByName) {
    attack->_overlapType = static_cast<OverlapType>(3);
    EXPECT_NE(ErrorOf<std::out_of_range>([&] { attack->PerformAttack(); }).find("_overlapType"),
              std::string::npos);
}

class FastOverlapLessonWithAttackTest : public AttackWorldFixture {
protected:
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

TEST_F(FastOverlapLessonWithAttackTest, TheFirstReceiverIsHitTwiceTheOthersOnce) {
    auto& first = Target<ShotRecorder>({-2, 0, 0}, 0.5f);
    auto& second = Target<ShotRecorder>({2, 0, 0}, 0.5f);
    Wall({1, 0, 0});
    attack->_overlapSettings.SetObstaclesMask(kWalls);
    attack->PerformAttack();
    EXPECT_EQ(first.plainDamage.size(), 2u);
    EXPECT_EQ(second.plainDamage.size(), 1u);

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
