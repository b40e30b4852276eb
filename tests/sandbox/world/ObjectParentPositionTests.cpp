/*
 * Checks that an object carrying the component is moved to the position of a separate tracked
 * transform on each physics step.
 */
#include "sandbox/world/ObjectParentPosition.h"

#include <gtest/gtest.h>

#include "engine/runtime/World.h"

namespace sandbox {
namespace {

TEST(ObjectParentPositionTest, ParentTakesTheTrackedPositionEachPhysicsStep) {
    engine::World world;
    auto& tracked = world.scene().CreateObject("Tracked");
    auto& parent = world.scene().CreateObject("Parent");
    // The parent stays inactive until TransformChild is set, so the component never runs without a
    // transform to follow.
    parent.SetActive(false);
    parent.AddComponent<ObjectParentPosition>().TransformChild = &tracked.transform();
    parent.SetActive(true);
    tracked.transform().SetPosition({2, 3, 4});
    world.Step(1, 0.02f);
    EXPECT_EQ(parent.transform().position(), engine::Vector3(2, 3, 4));
    tracked.transform().SetPosition({-1, 0, 0});
    world.Step(1, 0.02f);
    EXPECT_EQ(parent.transform().position(), engine::Vector3(-1, 0, 0));
}

} // namespace
} // namespace sandbox
