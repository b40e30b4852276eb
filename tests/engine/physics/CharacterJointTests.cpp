#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

TEST(CharacterJointTests, SwingStopsAtItsLimit) {
    PhysicsTestWorld scene(false);
    // A limb hanging sideways from the origin: gravity swings it about z.
    SceneObject& limb = scene.AddBox("Limb", Vector3(0.5f, 0, 0), Vector3(1, 0.1f, 0.1f));
    auto& joint = limb.AddComponent<CharacterJoint>();
    joint.anchor = Vector3(-0.5f, 0, 0);
    joint.swing2Limit.limit = 30.0f;
    scene.Step(150);
    const Vector3 direction = limb.transform().position().normalized();
    EXPECT_NEAR(Vector3::Angle(direction, Vector3::right()), 30.0f, 2.0f);
    EXPECT_NEAR(limb.transform().position().magnitude(), 0.5f, 0.01f);
}

} // namespace
} // namespace engine::testing
