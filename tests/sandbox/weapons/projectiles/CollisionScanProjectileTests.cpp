/*
 * Checks the projectile from two sides: its fields as loaded from template data, and its removal
 * after hitting a wall when the fields keep their defaults.
 */
#include "sandbox/weapons/projectiles/CollisionScanProjectile.h"

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"
#include "tests/sandbox/weapons/projectiles/ProjectileFixture.h"

namespace sandbox::testing {
namespace {

using Code::Source::Lessons::CollisionScanProjectile;
using Code::Source::Lessons::ProjectileDisposeType;

using CollisionScanProjectileTest = ProjectileFlight<AttackWorldFixture>;

TEST_F(CollisionScanProjectileTest, ATemplateSetsEveryFieldByItsRegisteredName) {
    // The keys must match the registered field names exactly; the values asserted below are chosen
    // to show that each was read.
    const engine::Template bullet(
        "test/Bullet.json",
        nlohmann::json::parse(R"({"objects": [{"id": "1", "name": "Bullet", "components": [
            {"type": "Rigidbody"},
            {"type": "Code.Source.Lessons.CollisionScanProjectile",
             "_damage": 7.0, "_disposeType": 1,
             "_projectileRigidbody": {"component": "Rigidbody", "ref": "1"},
             "_spawnEffectOnDestroy": false, "_effectOnDestroyLifetime": 3.0}]}]})"));
    engine::SceneObject& copy = engine::Instantiate(bullet);
    const auto* projectile = copy.GetComponent<CollisionScanProjectile>();
    ASSERT_NE(projectile, nullptr);
    EXPECT_EQ(projectile->Damage(), 7.0f);
    EXPECT_EQ(projectile->DisposeType(), ProjectileDisposeType::OnTargetCollision);
    // The reference names object "1" of the template, but has to resolve to the body of this copy.
    EXPECT_EQ(projectile->ProjectileRigidbody(), copy.GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(projectile->_spawnEffectOnDestroy);
    EXPECT_EQ(projectile->_effectOnDestroyLifetime, 3.0f);
    EXPECT_FALSE(projectile->IsProjectileDisposed());
}

TEST_F(CollisionScanProjectileTest, WithTheDefaultsItIsGoneAfterItsFirstContact) {
    auto& projectile = Launch<CollisionScanProjectile>({-3, 0, 0}, {10, 0, 0});
    // Taken before the flight because it turns false once the object is destroyed, when
    // `projectile` itself may no longer be used.
    const engine::Ref<engine::SceneObject> ball(&projectile.sceneObject());
    Wall({0, 0, 0});
    // At 10 m/s the 3 m to the wall's centre take 0.3 s, so the 1 s limit leaves ample room.
    EXPECT_TRUE(FlyUntil([&] { return !ball; }, 1.0f));
}

} // namespace
} // namespace sandbox::testing
