#include "sandbox/weapons/projectiles/ProjectileRocket.h"

#include <gtest/gtest.h>

#include "tests/sandbox/weapons/WeaponsFixture.h"
#include "tests/sandbox/weapons/projectiles/ProjectileFixture.h"

namespace sandbox::testing {
namespace {

using Code::Source::Lessons::ProjectileDisposeType;
using engine::Vector3;

// A rocket flying along +x at an underminer prop, a character standing
// behind the prop, and recorders inside and outside the blast.
class ProjectileRocketTest : public ProjectileFlight<WeaponsFixture> {
protected:
    ProjectileRocketTest()
        : prop(SpawnUnderminer({0, 1, 0})), character(SpawnCharacter({1.5f, 0, 0})),
          near(Block<ExplosionRecorder>({-0.5f, 3, 0})),
          far(Block<ExplosionRecorder>({-0.5f, 6, 0})),
          rocket(Launch<ProjectileRocket>({-3, 1, 0}, {12, 0, 0})), ball(&rocket.sceneObject()) {}

    bool Exploded() const { return !near.blasts.empty(); }

    TestUnderminer prop;
    TestCharacter character;
    ExplosionRecorder& near; // 2 m above the rocket's impact
    ExplosionRecorder& far;  // 5 m above it
    ProjectileRocket& rocket;
    engine::Ref<engine::SceneObject> ball;
};

TEST_F(ProjectileRocketTest, FirstContactWithAReceiverBlowsUpEverythingInRangeOnce) {
    ASSERT_TRUE(StepPhysicsUntil([&] { return Exploded(); }, 1.0f));
    ASSERT_EQ(near.blasts.size(), 1u);
    const Blast& blast = near.blasts[0];
    EXPECT_EQ(blast.force, 2500.0f);
    EXPECT_EQ(blast.radius, 3.0f);
    EXPECT_EQ(blast.point, rocket.transform().position());
    // At the prop's near face, give or take one step of flight (0.24 m).
    EXPECT_NEAR(blast.point.x, -0.5f, 0.25f);
    EXPECT_NEAR(blast.point.y, 1.0f, 1e-3f);
    EXPECT_TRUE(far.blasts.empty());
    EXPECT_TRUE(rocket._used);
    EXPECT_TRUE(rocket.IsProjectileDisposed());
    EXPECT_FALSE(prop.underminer->IsActive());
    EXPECT_TRUE(prop.underminer->partsModel->activeSelf());
    EXPECT_FALSE(character.unit->IsActive());
    EXPECT_TRUE(character.Severed("Head"));

    world.Frame(kStep);
    EXPECT_FALSE(ball);
}

TEST_F(ProjectileRocketTest, TheCharactersBodyIsBlownAwayFromTheRocket) {
    ASSERT_TRUE(StepPhysicsUntil([&] { return Exploded(); }, 1.0f));
    world.Step(5, kStep); // past the unit's 0.05 s blast delay
    EXPECT_GT(character.Body("Pelvis").velocity().x, 1.0f);
}

TEST_F(ProjectileRocketTest, ASecondContactBeforeItGoesDoesNothing) {
    rocket._disposeType = ProjectileDisposeType::Manual; // stays in the scene after the blast
    ASSERT_TRUE(StepPhysicsUntil([&] { return Exploded(); }, 1.0f));
    rocket.OnCollisionEnter(ContactWith(near.sceneObject()));
    EXPECT_EQ(near.blasts.size(), 1u);
    EXPECT_TRUE(rocket._used);
    EXPECT_FALSE(rocket.IsProjectileDisposed());
}

TEST_F(ProjectileRocketTest, ABlockWithoutAReceiverDisposesOfItUnexploded) {
    Block({-3, 5, 0});
    rocket.transform().SetPosition({-3, 3.5f, 0});
    rocket.ProjectileRigidbody()->SetVelocity({0, 12, 0});
    ASSERT_TRUE(StepPhysicsUntil([&] { return rocket.IsProjectileDisposed(); }, 1.0f));
    EXPECT_FALSE(rocket._used);
    EXPECT_TRUE(near.blasts.empty());
    EXPECT_TRUE(prop.underminer->IsActive());
    EXPECT_TRUE(character.unit->IsActive());
}

} // namespace
} // namespace sandbox::testing
