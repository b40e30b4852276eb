#include <gtest/gtest.h>

#include "tests/toolkit/object/SimulationFixture.h"

namespace toolkit {
namespace {

using engine::Quaternion;
using engine::Vector3;

class RigidbodyInterpolationPhysicsTest : public testing::SimulationFixture {
protected:
    static float Yaw(const engine::Transform& t) { return t.localEulerAngles().y; }
};

TEST_F(RigidbodyInterpolationPhysicsTest, ByDefaultOnlyThePositionIsInterpolated) {
    auto& moving = AddMoving("Box", Vector3(1, 0, 0), Quaternion::Euler(0, 10, 0));
    Step(2);
    world.Frame(0.01f);
    EXPECT_NEAR(moving.transform().localPosition().x, 1.5f, 1e-5f);
    EXPECT_NEAR(Yaw(moving.transform()), 20.0f, 1e-3f); // the simulated rotation
    moving.RevertTransform();
    EXPECT_EQ(moving.transform().localPosition(), Vector3(2, 0, 0));
    EXPECT_NEAR(Yaw(moving.transform()), 20.0f, 1e-3f); // left alone
}

TEST_F(RigidbodyInterpolationPhysicsTest, LerpZeroShowsThePreviousPoseAndOutsideValuesClamp) {
    auto& moving = AddMoving("Box", Vector3(1, 0, 0), Quaternion::Euler(0, 10, 0));
    moving.InterpolateRotation = true;
    Step(1);
    EXPECT_TRUE(moving.transform().localPosition() == Vector3(0, 0, 0)) << "previous pose";
    Step(1); // previous 1 / 10 degrees, current 2 / 20 degrees
    struct Case {
        float lerp;
        float x;
        float yaw;
    };
    for (const Case c : {Case{0.0f, 1, 10}, Case{0.5f, 1.5f, 15}, Case{1.0f, 2, 20},
                         Case{-0.5f, 1, 10}, Case{1.5f, 2, 20}}) {
        moving.Interpolate(c.lerp);
        EXPECT_NEAR(moving.transform().localPosition().x, c.x, 1e-5f) << c.lerp;
        EXPECT_NEAR(Yaw(moving.transform()), c.yaw, 1e-3f) << c.lerp;
    }
}

TEST_F(RigidbodyInterpolationPhysicsTest, AfterItsFirstRunItShowsNoMovementUntilAStep) {
    auto& object = scene().CreateObject("Still");
    object.transform().SetLocalPosition(Vector3(3, 0, 0));
    auto& interpolator = object.AddComponent<RigidbodyInterpolationPhysics>();
    world.Frame(0.01f); // first run, no step yet
    interpolator.Interpolate(1.0f);
    EXPECT_EQ(object.transform().localPosition(), Vector3(3, 0, 0));
    interpolator.Interpolate(0.0f);
    EXPECT_EQ(object.transform().localPosition(), Vector3(3, 0, 0));
}

TEST_F(RigidbodyInterpolationPhysicsTest, AParentChangeIsRecordedAtOnceUnderTheNewParent) {
    auto& carrier = scene().CreateObject("Carrier");
    carrier.transform().SetPosition(Vector3(10, 0, 0));
    auto& moving = AddMoving("Box", Vector3(1, 0, 0));
    Step(2); // previous 1, current 2, drawn at 1 (world = local)
    // Recorded at once, before this frame's Interpolate could write old numbers: previous
    // keeps the old local numbers (2), current the drawn pose under the new parent (1 - 10).
    moving.transform().SetParent(&carrier.transform(), true);
    moving.Interpolate(0.0f);
    EXPECT_NEAR(moving.transform().localPosition().x, 2.0f, 1e-5f);
    moving.Interpolate(1.0f);
    EXPECT_NEAR(moving.transform().localPosition().x, -9.0f, 1e-5f);
    Step(1); // revert to -9, move to -8, record (-9, -8), show -9
    EXPECT_NEAR(moving.transform().position().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyInterpolationPhysicsTest, ResetAfterATeleportShowsTheNewPoseWithoutAStreak) {
    auto& moving = AddMoving("Box", Vector3(0, 0, 0));
    Step(2);
    moving.transform().SetLocalPosition(Vector3(50, 0, 0));
    moving.ResetTransform();
    world.Frame(0.01f);
    EXPECT_EQ(moving.transform().localPosition(), Vector3(50, 0, 0));
    world.Frame(0.01f); // a step: previous and current both 50
    EXPECT_EQ(moving.transform().localPosition(), Vector3(50, 0, 0));
}

TEST_F(RigidbodyInterpolationPhysicsTest, ShortFixedStepsInterpolateByTheirOwnLength) {
    struct Case {
        float fixedStep;
        float frame;
        int frames;
        float expectedX; // drawn position after the frames, 1 m per step
    };
    // 0.02 s steps, 0.03 s frames: after 2 frames 3 steps ran, time is 0 s past the last.
    // 0.004 s steps, 0.01 s frames: after 1 frame 2 steps ran and 0.002 s is left: halfway.
    for (const Case c : {Case{0.02f, 0.03f, 2, 2.0f}, Case{0.004f, 0.01f, 1, 1.5f}}) {
        engine::Time::SetFixedDeltaTime(c.fixedStep);
        auto& moving = AddMoving("Box", Vector3(1, 0, 0));
        world.Step(c.frames, c.frame);
        EXPECT_NEAR(moving.transform().localPosition().x, c.expectedX, 1e-3f) << c.fixedStep;
        engine::DestroyImmediate(moving.sceneObject());
    }
}

} // namespace
} // namespace toolkit
