/*
 * Checks where Teleport puts a ball in its three modes, with and without pads, and that an
 * interpolated ball is drawn at its destination straight away. The ball has no gravity, so its
 * position changes only where a test moves it and can be compared exactly. ActiveTeleport depends
 * on an earlier physics step in which the ball overlapped a pad, so that test touches a pad,
 * steps, moves away and only then teleports.
 */
#include "toolkit/object/ObjectTeleportableController.h"

#include <gtest/gtest.h>

#include "tests/toolkit/object/ToolkitWorldFixture.h"
#include "toolkit/object/ManagerSimulationPhysics.h"
#include "toolkit/object/ObjectTeleportController.h"
#include "toolkit/object/RigidbodyInterpolationPhysics.h"

namespace toolkit {
namespace {

using engine::Vector3;
using Mode = ObjectTeleportableController::TeleportMode;

// A ball that starts at (0, 4, 0) with no gravity; pads A at x = 5 and B at x = -5.
class ObjectTeleportableControllerTest : public testing::ToolkitWorldFixture {
protected:
    ObjectTeleportableControllerTest() {
        ball.GetComponent<engine::Rigidbody>()->useGravity = false;
        teleportable.OnTeleport.AddListener([this] { ++teleports; });
    }
    // The pad is a trigger, so the ball can overlap it without being pushed out. Its 90 degree
    // turn lets a test see that the destination's rotation is taken over along with its position.
    engine::SceneObject& Pad(const std::string& name, const Vector3& position) {
        auto& pad = AddStaticBox(name, position, Vector3(2, 2, 2));
        pad.GetComponent<engine::BoxCollider>()->isTrigger = true;
        pad.AddComponent<ObjectTeleportController>();
        pad.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        return pad;
    }
    Vector3 position() const { return ball.transform().position(); }

    engine::SceneObject& ball = AddSphere("Ball", Vector3(0, 4, 0), 0.25f);
    ObjectTeleportableController& teleportable = ball.AddComponent<ObjectTeleportableController>();
    int teleports = 0;
};

TEST_F(ObjectTeleportableControllerTest, WithoutPadsEveryModeReturnsToTheInitialPose) {
    for (const Mode mode : {Mode::InitialPosition, Mode::ActiveTeleport, Mode::Random}) {
        teleportable.Mode = mode;
        // Moving the ball away first makes the return visible in each round. The fallback to the
        // initial pose still raises OnTeleport, hence three events for three modes.
        ball.transform().SetPosition({7, 7, 7});
        teleportable.Teleport();
        EXPECT_EQ(position(), Vector3(0, 4, 0));
    }
    EXPECT_EQ(teleports, 3);
}

TEST_F(ObjectTeleportableControllerTest, PadsGiveTheDestinationAndVelocityIsKept) {
    Pad("A", Vector3(5, 4, 0));
    Pad("B", Vector3(-5, 4, 0));
    auto& body = *ball.GetComponent<engine::Rigidbody>();
    ball.transform().SetPosition({5, 4, 0}); // touches pad A
    // This step lets the overlap with pad A register, which makes A the active destination before
    // the ball is moved far above it.
    Step(1);
    body.SetVelocity({0, 0, 2});
    ball.transform().SetPosition({0, 20, 0});
    teleportable.Mode = Mode::ActiveTeleport;
    teleportable.Teleport();
    EXPECT_EQ(position(), Vector3(5, 4, 0));
    EXPECT_NEAR(ball.transform().rotation().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(body.velocity(), Vector3(0, 0, 2));

    teleportable.Mode = Mode::Random;
    // With a single entry the random choice has one possible outcome, so the expected position is
    // fixed.
    teleportable.Teleports = {engine::Ref<engine::Transform>(scene().Find("B")->transform())};
    teleportable.Teleport();
    EXPECT_EQ(position(), Vector3(-5, 4, 0));
}

TEST_F(ObjectTeleportableControllerTest, AnInterpolatedObjectShowsTheMoveAtOnce) {
    scene().CreateObject("Simulation").AddComponent<ManagerSimulationPhysics>();
    ball.AddComponent<RigidbodyInterpolationPhysics>();
    Step(2);
    teleportable.Mode = Mode::InitialPosition;
    ball.transform().SetPosition({3, 4, 0});
    Step(2);
    teleportable.Teleport();
    // 0.005 s is shorter than the 0.02 s fixed step, so the position drawn here comes from
    // interpolation. Poses left over from x = 3 would place the ball visibly away from x = 0.
    world.Frame(0.005f); // a frame between steps: interpolated, without a streak
    EXPECT_TRUE((position() - Vector3(0, 4, 0)).magnitude() < 1e-3f);
}

} // namespace
} // namespace toolkit
