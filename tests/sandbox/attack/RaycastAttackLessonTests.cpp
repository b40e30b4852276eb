/*
 * Fires a ray gun at recorders and units to check the timing of its bursts, the spread of its
 * shots and its effects. PerformAttack fires the first shot at once and leaves the rest to a
 * running sequence, so tests must step the world before they count later shots. The shots start at
 * the gun itself; the muzzle point serves the effects.
 */
#include "sandbox/attack/RaycastAttackLesson.h"

#include <gtest/gtest.h>

#include "engine/core/math/Random.h"
#include "sandbox/attack/EnemyUnit.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"

namespace sandbox::testing {
namespace {

using namespace sandbox::Code::Source::Lessons;
using engine::Vector3;

class RaycastAttackLessonTest : public AttackWorldFixture {
protected:
    // The gun looks along +z from z = -5. A 1 m target at the origin has its face at z = -0.5, 4.5
    // m away. The muzzle is a child placed 0.3 m ahead, which lets tests tell the two positions
    // apart.
    RaycastAttackLessonTest() {
        auto& object = world.scene().CreateObject("Gun");
        object.transform().SetPosition({0, 0, -5});
        gun = &object.AddComponent<RaycastAttackLesson>();
        gun->_layerMask = kTargets;
        auto& muzzle = world.scene().CreateObject("Muzzle", &object.transform());
        muzzle.transform().SetLocalPosition({0, 0, 0.3f});
        gun->_muzzlePoint = &muzzle.transform();
    }
    RaycastAttackLesson* gun = nullptr;
};

// The checks fall between the shots at 0.15 and 0.30 s, never on them, so rounding in the summed
// frame times cannot change the outcome.
TEST_F(RaycastAttackLessonTest, BurstOfThreeHitsAtZeroPointFifteenAndPointThirty) {
    auto& unit = Target<EnemyUnit>({0, 0, 0});
    gun->_shotCount = 3;
    gun->PerformAttack();
    EXPECT_EQ(unit.Health(), 90); // the first shot is fired at once
    world.Step(2, 0.05f);         // 0.10 s
    EXPECT_EQ(unit.Health(), 90);
    world.Step(2, 0.05f); // 0.20 s
    EXPECT_EQ(unit.Health(), 80);
    world.Step(1, 0.05f); // 0.25 s
    EXPECT_EQ(unit.Health(), 80);
    world.Step(2, 0.05f); // 0.35 s
    EXPECT_EQ(unit.Health(), 70);
    world.Step(1, 0.05f); // 0.40 s: the last wait is still running
    // A wait also follows the last shot, from 0.30 to 0.45 s, so the sequence outlives the final
    // hit.
    EXPECT_EQ(gun->runningSequences(), 1u);
    world.Step(2, 0.05f); // 0.50 s
    EXPECT_EQ(gun->runningSequences(), 0u);
    EXPECT_EQ(unit.Health(), 70);
}

TEST_F(RaycastAttackLessonTest, NoShotCountFiresNothing) {
    auto& unit = Target<EnemyUnit>({0, 0, 0});
    gun->_shotCount = 0;
    gun->PerformAttack();
    world.Step(10, 0.05f);
    EXPECT_EQ(unit.Health(), 100);
}

TEST_F(RaycastAttackLessonTest, WithoutSpreadEveryShotFollowsTheSameRay) {
    // The target is 4 m wide so that a spread shot would still land and be recorded.
    auto& recorder = Target<ShotRecorder>({0, 0, 0}, 4.0f);
    gun->_shotCount = 3;
    gun->PerformAttack();
    world.Step(10, 0.05f);
    ASSERT_EQ(recorder.rays.size(), 3u);
    for (const engine::Ray& ray : recorder.rays) {
        EXPECT_EQ(ray.origin, Vector3(0, 0, -5));
        EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
    }
}

TEST_F(RaycastAttackLessonTest, SpreadTurnsEachShotWithinTheFactor) {
    // A fixed seed makes the directions, and so the inequality checks below, the same on each run.
    engine::Random::InitState(7);
    auto& recorder = Target<ShotRecorder>({0, 0, 0}, 4.0f);
    gun->_shotCount = 3;
    gun->_useSpread = true;
    gun->_spreadFactor = 0.05f;
    gun->PerformAttack();
    world.Step(10, 0.05f);
    ASSERT_EQ(recorder.rays.size(), 3u);
    EXPECT_NE(recorder.rays[0].direction, recorder.rays[1].direction);
    EXPECT_NE(recorder.rays[1].direction, recorder.rays[2].direction);
    for (const engine::Ray& ray : recorder.rays) {
        // Shifting each axis by up to 0.05 can lower z from 1 to 0.95. After normalising, x and y
        // are then at most 0.05 / 0.95, about 0.053.
        EXPECT_LE(std::abs(ray.direction.x), 0.05f / 0.95f);
        EXPECT_LE(std::abs(ray.direction.y), 0.05f / 0.95f);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    }
}

TEST_F(RaycastAttackLessonTest, EveryShotPlaysTheMuzzleEffectHitOrMiss) {
    auto& flash = gun->_muzzlePoint->sceneObject().AddComponent<engine::ParticleSystem>();
    flash.looping = false;
    // Stopped first so that a playing effect at the end can be put down to the shot.
    flash.Stop(true); // it played on being added
    gun->_muzzleEffect = &flash;
    auto& source = gun->sceneObject().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    gun->_audioSource = &source;
    gun->_audioClip = engine::AudioClip::Shot();
    ASSERT_FALSE(flash.isPlaying());
    gun->PerformAttack(); // nothing in front of the gun
    EXPECT_TRUE(flash.isPlaying());
}

// Adds a hit effect made of one named object, so tests can look for it in the scene by that name.
// The fixture owns the template; the gun refers to it.
class RaycastAttackLessonEffectTest : public RaycastAttackLessonTest {
protected:
    RaycastAttackLessonEffectTest()
        : effect("test/HitEffect.json", {{"objects", {{{"id", "1"}, {"name", "HitEffect"}}}}}) {
        gun->_hitEffectTemplate = engine::Ref<engine::Template>(&effect);
    }
    engine::Template effect;
};

TEST_F(RaycastAttackLessonEffectTest, HitEffectSitsOnTheHitPointFacingOutOfTheSurface) {
    auto& recorder = Target<ShotRecorder>({0, 0, 0});
    // With a square-on face the normal would equal the reversed ray, and an effect turned back
    // towards the gun would pass as well. At 30 degrees the two differ.
    recorder.transform().SetEulerAngles({0, 30, 0}); // the struck face turns away from the gun
    gun->PerformAttack();
    ASSERT_EQ(recorder.hits.size(), 1u);
    const engine::RaycastHit& hit = recorder.hits[0];
    engine::SceneObject* spawned = world.scene().Find("HitEffect");
    ASSERT_NE(spawned, nullptr);
    EXPECT_LT(Vector3::Distance(spawned->transform().position(), hit.point), 1e-4f);
    // The turned face is struck at z = -0.5 / cos 30, about -0.58, and the muzzle is at -4.7. The
    // gap of about 4.1 m shows that the effect is not at the muzzle.
    EXPECT_GT(Vector3::Distance(spawned->transform().position(), gun->_muzzlePoint->position()),
              4.0f);
    EXPECT_LT(Vector3::Distance(spawned->transform().forward(), hit.normal), 1e-4f);
    // The normal's z is about -0.87 here, so it points out of the struck side.
    EXPECT_LT(hit.normal.z, -0.5f);

    world.Step(38, 0.05f); // 1.9 s
    EXPECT_NE(world.scene().Find("HitEffect"), nullptr);
    world.Step(4, 0.05f); // past the 2 s lifetime
    EXPECT_EQ(world.scene().Find("HitEffect"), nullptr);
}

TEST_F(RaycastAttackLessonEffectTest, AMissCreatesNoEffectAndDealsNoDamage) {
    auto& unit = Target<EnemyUnit>({0, 0, 0});
    gun->_layerMask = kWalls; // the unit is not on the mask
    gun->PerformAttack();
    // The mask is restored so that distance alone causes the second miss.
    gun->_layerMask = kTargets;
    gun->_distance = 4.0f; // the unit's face is 4.5 m away
    gun->PerformAttack();
    EXPECT_EQ(world.scene().Find("HitEffect"), nullptr);
    EXPECT_EQ(unit.Health(), 100);
}

} // namespace
} // namespace sandbox::testing
