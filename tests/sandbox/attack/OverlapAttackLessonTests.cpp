/*
 * Exercises the overlap attack with two receivers on either side of it and a wall in front of one.
 * TryFindEnemies stores the colliders and their count, TryAttackEnemies deals damage to what was
 * stored, and PerformAttack does both.
 */
#include "sandbox/attack/OverlapAttackLesson.h"

#include <gtest/gtest.h>

#include "sandbox/attack/EnemyUnit.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"

namespace sandbox::testing {
namespace {

using namespace sandbox::Code::Source::Lessons;

class OverlapAttackLessonTest : public AttackWorldFixture {
protected:
    // Despite their names, near and far are both 3 m from the centre, inside a box that reaches 5
    // m each way. They differ in the wall at x = 1.5, which stands between the centre and far.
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
    // A second collider on the same object. Results are counted per collider, so near appears
    // twice and takes damage twice.
    near->sceneObject().AddComponent<engine::BoxCollider>().center = {0, 0.3f, 0};
    EXPECT_TRUE(attack->TryFindEnemies());
    EXPECT_EQ(attack->_overlapResultsCount, 2);
    attack->TryAttackEnemies();
    EXPECT_EQ(near->plainDamage.size(), 2u);
    EXPECT_TRUE(far->plainDamage.empty());

    // Lifts the sphere to y = 5, well clear of both targets; an empty search reports false.
    attack->_offset = {0, 5, 0};
    EXPECT_FALSE(attack->TryFindEnemies());
}

TEST_F(OverlapAttackLessonTest, UnknownShapeIsRejectedByName) {
    // A value outside the enum; the search throws instead of falling back to some shape, and the
    // message names the field.
    attack->_overlapType = static_cast<OverlapType>(3);
    EXPECT_NE(ErrorOf<std::out_of_range>([&] { attack->PerformAttack(); }).find("_overlapType"),
              std::string::npos);
}

} // namespace
} // namespace sandbox::testing
