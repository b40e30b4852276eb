/*
 * Checks a tool that sets off a blast where the pointer is released over the scene. A tap becomes
 * a ray from the camera; its hit point is where the effect appears and from where props in reach
 * are broken, unless something on the blocking layer stands between. The fixture puts the tool on
 * an inactive camera, so a test can adjust it before its first tap wakes it. Outcomes are read
 * from the props, the log and the spawned effect object.
 */
#include "sandbox/weapons/ExplosionBomb.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/sandbox/weapons/WeaponsFixture.h"

namespace sandbox::testing {
namespace {

constexpr int kPropLayer = 9;
constexpr int kShieldLayer = 8;

// A camera with the bomb looking at a 10 m backdrop 12 m ahead, and an
// in-memory effect template. The camera wakes at the first tap, so tests
// can configure the bomb first.
class ExplosionBombTest : public WeaponsFixture {
protected:
    // The template's root is named "Blast", which is how the tests find the effect in the scene.
    ExplosionBombTest()
        : effect("templates/test_blast.json",
                 {{"objects",
                   {{{"id", "1"},
                     {"name", "Blast"},
                     {"components", {{{"type", "ParticleSystem"}, {"looping", false}}}}}}}}) {
        eye = &world.scene().CreateObject("Main Camera");
        eye->SetActive(false);
        eye->transform().SetPosition({0, 1, -10});
        camera = &eye->AddComponent<engine::Camera>();
        bomb = &eye->AddComponent<ExplosionBomb>();
        bomb->EffectTemplate = &effect;
        // Layers are passed as bit masks, so layer 9 becomes 1 << 9 = 512.
        bomb->HitLayer = 1 << kPropLayer;
        bomb->BlockExplosionLayer = 1 << kShieldLayer;
        auto& backdrop = world.scene().CreateObject("Backdrop");
        backdrop.SetTag("Background");
        // Centred at z = 2.5 and 1 deep, so its front face is at z = 2, where the tests aim. Its
        // top edge is at y = 1 + 5 = 6.
        backdrop.transform().SetPosition({0, 1, 2.5f});
        backdrop.AddComponent<engine::BoxCollider>().size = {10, 10, 1};
    }

    // Presses and releases the primary pointer over a world point.
    void TapAt(const engine::Vector3& point) {
        // Has to come before the projection and the press, so the camera and the tool are awake
        // for the whole tap.
        eye->SetActive(true);
        const engine::Vector3 pixel = camera->WorldToScreenPoint(point);
        world.input().InjectTouchDown(0, {pixel.x, pixel.y});
        // Press and release each get a step of their own, so they arrive as separate events.
        world.Step(1, kDt);
        world.input().InjectTouchUp(0);
        world.Step(1, kDt);
    }

    engine::Template effect;
    engine::SceneObject* eye = nullptr;
    engine::Camera* camera = nullptr;
    ExplosionBomb* bomb = nullptr;
};

TEST_F(ExplosionBombTest, AShieldedUnderminerStaysIntactWhileAnOpenOneBreaks) {
    TestUnderminer shielded = SpawnUnderminer({3, 1, 0}, kPropLayer);
    TestUnderminer open = SpawnUnderminer({-3, 1, 0}, kPropLayer);
    auto& wall = world.scene().CreateObject("Shield");
    wall.SetLayer(kShieldLayer);
    // Midway between the blast at (0, 1, 2) and the prop at (3, 1, 0), so the straight line passes
    // through the wall's centre. The prop at x = -3 is equally far away with nothing between,
    // which leaves the wall as the only difference.
    wall.transform().SetPosition({1.5f, 1, 1});
    wall.AddComponent<engine::BoxCollider>().size = {0.2f, 4, 1};
    engine::LogCapture log;

    TapAt({0, 1, 2});
    EXPECT_TRUE(shielded.underminer->IsActive());
    EXPECT_FALSE(open.underminer->IsActive());
    // Two props were in reach, yet one tap logs one explosion.
    EXPECT_EQ(log.Count("EXPLOSION"), 1u);
}

TEST_F(ExplosionBombTest, TheBlastEffectPlaysAtTheHitPointAndIsGoneAfterItsLifetime) {
    TapAt({0, 1, 2});
    engine::Ref<engine::SceneObject> blast(world.scene().Find("Blast"));
    ASSERT_TRUE(blast);
    EXPECT_NEAR(blast->transform().position().z, 2.0f, 1e-3f);

    // Dividing and casting may drop a fraction of a step; the two extra steps make sure the
    // lifetime has passed.
    world.Step(static_cast<int>(ExplosionBomb::kEffectLifetime / kDt) + 2, kDt);
    EXPECT_FALSE(blast);
}

TEST_F(ExplosionBombTest, AReleaseOverNothingSpawnsNoEffectAndBreaksNothing) {
    // About 6.8 units from the camera. A blast wrongly placed at the camera after a miss would
    // break this prop.
    TestUnderminer prop =
        SpawnUnderminer({0, 7.5f, -12}, kPropLayer); // within Radius of the camera
    TapAt({0, 7.5f, 2});                             // above the backdrop
    EXPECT_EQ(world.scene().Find("Blast"), nullptr);
    EXPECT_TRUE(prop.underminer->IsActive());
}

// A toggle switches the tool on at the release of its own press.
TEST_F(ExplosionBombTest, OnlyAPressMadeWhileOnEndsInABlast) {
    TestUnderminer prop = SpawnUnderminer({0, 1, 0}, kPropLayer);
    bomb->SetEnabled(false);
    const engine::Vector3 pixel = camera->WorldToScreenPoint({0, 1, 2});
    world.input().InjectTouchDown(0, {pixel.x, pixel.y});
    world.Step(1, kDt);
    bomb->SetEnabled(true);
    world.input().InjectTouchUp(0);
    world.Step(1, kDt);
    EXPECT_TRUE(prop.underminer->IsActive());

    // The same prop breaks once press and release both happen with the tool on, so it was within
    // reach.
    TapAt({0, 1, 2});
    EXPECT_FALSE(prop.underminer->IsActive());
}

TEST_F(ExplosionBombTest, OnlyTheFirstMaxHitsCollidersAreConsidered) {
    // Both props are equally far from the hit point, so distance cannot decide which is taken; the
    // one spawned first is.
    TestUnderminer first = SpawnUnderminer({-2, 1, 0}, kPropLayer);
    TestUnderminer second = SpawnUnderminer({2, 1, 0}, kPropLayer);
    bomb->MaxHits = 1;

    TapAt({0, 1, 2});
    EXPECT_FALSE(first.underminer->IsActive());
    EXPECT_TRUE(second.underminer->IsActive());
}

} // namespace
} // namespace sandbox::testing
