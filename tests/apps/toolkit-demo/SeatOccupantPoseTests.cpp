/*
 * Checks that a seat pulls its first child to its own position and rotation, and leaves an object
 * alone once it is no longer a child.
 */
#include "apps/toolkit-demo/SeatOccupantPose.h"

#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace toolkit_demo {
namespace {

using engine::Quaternion;
using engine::Vector3;

TEST(SeatOccupantPoseTest, TheFirstChildSitsAtTheSeatTurnedLikeIt) {
    engine::World world;
    engine::SceneObject& seat = world.scene().CreateObject("Seat");
    seat.transform().SetPosition({1, 2, 3});
    seat.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    seat.AddComponent<SeatOccupantPose>();
    engine::SceneObject& rider = world.scene().CreateObject("Rider");
    rider.transform().SetPosition({5, 0, 0});
    // Keeping the world pose leaves the rider at (5, 0, 0), so the parenting itself cannot produce
    // the seat's pose; the component has to.
    rider.transform().SetParent(&seat.transform(), true);
    world.Step(1, 0.02f); // children changes arrive at the end of the frame
    EXPECT_NEAR((rider.transform().position() - Vector3(1, 2, 3)).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(rider.transform().eulerAngles().y, 90.0f, 1e-3f);
    // Detaching also keeps the world pose, so the rider should still be where it sat.
    rider.transform().SetParent(nullptr, true);
    world.Step(1, 0.02f); // an empty seat moves nothing
    EXPECT_NEAR((rider.transform().position() - Vector3(1, 2, 3)).magnitude(), 0.0f, 1e-5f);
}

} // namespace
} // namespace toolkit_demo
