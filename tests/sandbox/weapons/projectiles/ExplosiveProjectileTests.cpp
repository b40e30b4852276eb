/*
 * Flies an explosive ball into a wall and checks whom its blast damages, and how it copes with
 * blast settings that lack a centre. The fixture launches and configures the ball before any step
 * runs; ShotRecorder targets then show what damage arrived and whether it came with a ray.
 */
#include "sandbox/weapons/projectiles/ExplosiveProjectile.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"
#include "tests/sandbox/weapons/projectiles/ProjectileFixture.h"

namespace sandbox::testing {
namespace {

using Code::Source::Lessons::ExplosiveProjectile;

// An explosive ball flying along +x at a wall, with a 2 m blast around it
// that searches the target layer.
class ExplosiveProjectileTest : public ProjectileFlight<AttackWorldFixture> {
protected:
    ExplosiveProjectileTest()
        : projectile(Launch<ExplosiveProjectile>({-3, 0, 0}, {10, 0, 0})),
          ball(&projectile.sceneObject()) {
        projectile._damage = 7.0f;
        OverlapSettings& blast = projectile._explosionOverlapSettings;
        blast.SetOverlapPoint(&projectile.transform());
        blast.SetOverlapType(OverlapType::Sphere);
        blast.SetSphereRadius(2.0f);
        blast.SetSearchMask(kTargets);
        Wall({0, 0, 0});
    }

    ExplosiveProjectile& projectile;
    // Declared after `projectile` because its initializer reads that reference.
    engine::Ref<engine::SceneObject> ball;
};

TEST_F(ExplosiveProjectileTest, DamagesWithoutARayWhatTheBlastFindsOnTheSearchedLayers) {
    auto& inRange = Target<ShotRecorder>({-0.5f, 0, 1.2f}, 0.5f);
    auto& outOfRange = Target<ShotRecorder>({-0.5f, 0, 4}, 0.5f);
    // Mirrors the first target across the flight path, so only the layer sets the two apart.
    auto& otherLayer = Target<ShotRecorder>({-0.5f, 0, -1.2f}, 0.5f, kWallLayer);

    ASSERT_TRUE(FlyUntil([&] { return !ball; }, 1.0f));
    // Comparing the whole list also proves that the blast hit this target just once.
    EXPECT_EQ(inRange.plainDamage, (std::vector<float>{7.0f}));
    EXPECT_TRUE(inRange.rays.empty());
    EXPECT_TRUE(outOfRange.plainDamage.empty());
    EXPECT_TRUE(otherLayer.plainDamage.empty());
}

TEST_F(ExplosiveProjectileTest, AVolumeWithoutAnOverlapPointIsLoggedAndTheProjectileStillGoes) {
    projectile._explosionOverlapSettings = OverlapSettings();
    // Stands 1 m from the launch point, where the settings replaced above would have reached it.
    auto& inRange = Target<ShotRecorder>({-3, 0, 1}, 0.5f);
    engine::LogCapture log;
    projectile.DisposeProjectile();
    // Disposal only requests the removal; the object is gone after the frame.
    world.Frame(kStep);
    EXPECT_TRUE(log.Contains("ExplosiveProjectile on \"Projectile\" has no "
                             "_explosionOverlapSettings._overlapPoint"));
    EXPECT_TRUE(inRange.plainDamage.empty());
    EXPECT_FALSE(ball);
}

} // namespace
} // namespace sandbox::testing
