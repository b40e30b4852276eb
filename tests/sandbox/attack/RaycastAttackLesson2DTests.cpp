/*
 * Checks the 2D ray attack: it casts along +x from its own position, sees what is on its layer
 * mask and keeps the result in lastHit for the caller to read.
 */
#include "sandbox/attack/RaycastAttackLesson2D.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"

namespace sandbox::testing {
namespace {

using namespace sandbox::Code::Source::Lessons;
using engine::Vector2;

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
    // Nearer than the other box but behind the gun, so a cast that ignored direction would pick
    // it.
    Box2D({-2, 0});
    auto& ahead = Box2D({3, 0});
    world.Step(1, 0.02f);

    attack.PerformAttack();
    EXPECT_EQ(attack.lastHit().collider, &ahead);
    // The box is 1 m wide, so its near face is at 3 - 0.5 = 2.5.
    EXPECT_NEAR(attack.lastHit().distance, 2.5f, 1e-4f);
    attack._distance = 2;
    attack.PerformAttack();
    // A miss clears the earlier hit instead of leaving it in place.
    EXPECT_FALSE(attack.lastHit());
}

} // namespace
} // namespace sandbox::testing
