// The attack practice scene: every lesson unit kind and every attack, wired
// so that a tap through the camera and the pistol's burst reach their targets.

#include <set>

#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/core/Log.h"
#include "sandbox/attack/DamageableLesson.h"
#include "sandbox/attack/EnemyUnit.h"
#include "sandbox/attack/FastOverlapLessonWithAttack.h"
#include "sandbox/attack/OverlapAttackLesson.h"
#include "sandbox/attack/PlayerUnit.h"
#include "sandbox/attack/RaycastAttackLesson.h"
#include "sandbox/attack/RaycastAttackLesson2D.h"
#include "tests/sandbox/world/PlayfieldFixture.h"

namespace sandbox::testing {
namespace {

using namespace sandbox::Code::Source::Lessons;

// Loads the shipped scene file instead of building objects in code, so these tests fail when the
// wiring in the file and the components drift apart.
class AttacksSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The component types have to be registered before the file is loaded, since it refers to
    // them. The one step afterwards lets the loaded components start before a test touches them.
    AttacksSceneTest() {
        RegisterPlayfieldTypes();
        world.screen().width = 1280;
        world.screen().height = 720;
        engine::SceneFile::Load(world.scene(), "scenes/attacks.json");
        world.Step(1, kFrame);
    }

    EnemyUnit& Enemy(EnemyUnitType type) {
        for (EnemyUnit* unit : world.scene().FindComponents<EnemyUnit>()) {
            if (unit->EnemyUnitType() == type) {
                return *unit;
            }
        }
        throw std::logic_error("no enemy of that type");
    }

    // Projects a world point through the main camera and clicks there. Press and release get a
    // frame each, so the button is seen going down and up; a call therefore advances the world by
    // two frames.
    void Press(const engine::Vector3& point) {
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(point);
        world.input().InjectMousePosition({screen.x, screen.y});
        world.input().InjectMouseButton(0, true);
        world.Step(1, kFrame);
        world.input().InjectMouseButton(0, false);
        world.Step(1, kFrame);
    }

    engine::World world;
};

TEST_F(AttacksSceneTest, HoldsEveryLessonUnitKindAndEveryAttack) {
    std::set<EnemyUnitType> types;
    for (EnemyUnit* unit : world.scene().FindComponents<EnemyUnit>()) {
        types.insert(unit->EnemyUnitType());
    }
    // A set ignores how many units share a kind; it fails on a missing kind or an extra one.
    EXPECT_EQ(types, (std::set<EnemyUnitType>{EnemyUnitType::Small, EnemyUnitType::Medium,
                                              EnemyUnitType::Big, EnemyUnitType::Boss}));
    EXPECT_NE(world.scene().FindComponent<PlayerUnit>(), nullptr);
    EXPECT_NE(world.scene().FindComponent<DamageableLesson>(), nullptr);
    EXPECT_NE(world.scene().FindComponent<RaycastAttackLesson2D>(), nullptr);

    auto* blast = world.scene().FindComponent<FastOverlapLessonWithAttack>();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->_overlapSettings.OverlapType(), OverlapType::Sphere);
    EXPECT_EQ(blast->_overlapSettings.SphereRadius(), 2.0f);
    EXPECT_EQ(blast->_overlapSettings.OverlapPoint(), &blast->transform());
}

TEST_F(AttacksSceneTest, ATapHitsThePracticeTargetAndFiresTheBurst) {
    engine::LogCapture log;
    Press(world.scene().FindComponent<DamageableLesson>()->transform().position());
    EXPECT_EQ(log.Count("Damage 10 is applied!"), 1u);
    // 30 frames are 0.5 s, enough for a burst with shots at 0, 0.15 and 0.30 s. Three hits of 10
    // take a unit from 100 to 70.
    world.Step(30, kFrame);
    EXPECT_EQ(Enemy(EnemyUnitType::Small).Health(), 70);
}

TEST_F(AttacksSceneTest, TheOverlapAttacksReachTheirTargets) {
    auto* blade = world.scene().FindComponent<OverlapAttackLesson>();
    // This searches without dealing damage, so the count can be checked on its own.
    EXPECT_TRUE(blade->TryFindEnemies());
    EXPECT_EQ(blade->_overlapResultsCount, 5); // the enemy row and the player

    engine::LogCapture log;
    world.scene().FindComponent<FastOverlapLessonWithAttack>()->PerformAttack();
    // Two lines fit a single receiver, because the first one found is damaged twice per attack.
    EXPECT_EQ(log.Count("Damage 5 is applied!"), 2u);
}

} // namespace
} // namespace sandbox::testing
