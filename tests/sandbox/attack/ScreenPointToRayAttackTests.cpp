#include "sandbox/attack/ScreenPointToRayAttack.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "sandbox/attack/DamageableLesson.h"
#include "sandbox/attack/InvokeAttackByInput.h"
#include "sandbox/attack/OverlapAttackLesson.h"
#include "sandbox/attack/RaycastAttackLesson2D.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"

namespace sandbox::testing {
namespace {

using namespace sandbox::Code::Source::Lessons;
using engine::Vector2;

// A main camera looking along +z at a practice target at the origin.
class TapAttackTest : public AttackWorldFixture {
protected:
    TapAttackTest() {
        auto& eye = world.scene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<engine::Camera>();
        Target<DamageableLesson>({0, 0, 0});
    }

    Vector2 TargetPixel() const {
        const engine::Vector3 screen = camera->WorldToScreenPoint({0, 0, 0});
        return {screen.x, screen.y};
    }

    void Tap(Vector2 pixel) {
        world.input().InjectMousePosition(pixel);
        world.input().InjectMouseButton(0, true);
        world.Step(1, 0.02f);
        world.input().InjectMouseButton(0, false);
        world.Step(1, 0.02f);
    }

    engine::Camera* camera = nullptr;
};

TEST_F(TapAttackTest, TapOnATargetDamagesItOncePerPress) {
    auto& tapper = world.scene().CreateObject("Tapper").AddComponent<ScreenPointToRayAttack>();
    tapper._layerMask = kTargets;
    world.Step(1, 0.02f);
    EXPECT_EQ(tapper._camera.get(), camera);

    engine::LogCapture log;
    world.input().InjectMousePosition(TargetPixel());
    world.input().InjectMouseButton(0, true);
    world.Step(3, 0.02f); // held: no further hits
    EXPECT_EQ(log.Count("Damage 10 is applied!"), 1u);
    world.input().InjectMouseButton(0, false);
    world.Step(1, 0.02f);
    Tap(TargetPixel() + Vector2(0, 200)); // beside the target
    EXPECT_EQ(log.Count("Damage 10 is applied!"), 1u);
    Tap(TargetPixel());
    EXPECT_EQ(log.Count("Damage 10 is applied!"), 2u);
}

TEST_F(TapAttackTest, InvokeAttackByInputFiresItsAttackOnThePrimaryButton) {
    auto& object = world.scene().CreateObject("Blade");
    object.SetActive(false);
    auto& attack = object.AddComponent<OverlapAttackLesson>();
    attack._overlapStartPoint = &object.transform();
    attack._searchLayerMask = kTargets;
    attack._damage = 3;
    object.AddComponent<InvokeAttackByInput>()._attackBehaviour = &attack;
    object.SetActive(true);

    engine::LogCapture log;
    world.Step(2, 0.02f);
    EXPECT_EQ(log.Count("Damage 3 is applied!"), 0u);
    Tap(TargetPixel());
    Tap({5, 5});
    EXPECT_EQ(log.Count("Damage 3 is applied!"), 2u);
}

TEST_F(TapAttackTest, InvokeAttackByInputWithoutAnAttackFailsAtThePress) {
    world.scene().CreateObject("Unwired").AddComponent<InvokeAttackByInput>();
    engine::LogCapture log;
    world.Step(1, 0.02f);
    EXPECT_TRUE(log.lines().empty());
    Tap({5, 5});
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("_attackBehaviour"), std::string::npos);
}

class RaycastAttackLesson2DTest : public AttackWorldFixture {
protected:
    engine::BoxCollider2D& Box2D(Vector2 position) {
        auto& object = world.scene().CreateObject("Box2D");
        object.SetLayer(kTargetLayer);
        object.transform().SetPosition({position.x, position.y, 0});
        return object.AddComponent<engine::BoxCollider2D>();
    }
};

TEST_F(RaycastAttackLesson2DTest, CastsTowardsPlusXWithinItsDistance) {
    auto& object = world.scene().CreateObject("Gun2D");
    object.transform().SetPosition({0, 0, 5}); // z plays no part
    auto& attack = object.AddComponent<RaycastAttackLesson2D>();
    attack._layerMask = kTargets;
    Box2D({-2, 0});
    auto& ahead = Box2D({3, 0});
    world.Step(1, 0.02f);

    attack.PerformAttack();
    EXPECT_EQ(attack.lastHit().collider, &ahead);
    EXPECT_NEAR(attack.lastHit().distance, 2.5f, 1e-4f);
    attack._distance = 2;
    attack.PerformAttack();
    EXPECT_FALSE(attack.lastHit());
}

} // namespace
} // namespace sandbox::testing
