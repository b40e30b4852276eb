#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/toolkit/object/SimulationFixture.h"

namespace toolkit {
namespace {

using engine::Vector3;

class ManagerSimulationPhysicsTest : public testing::SimulationFixture {};

TEST_F(ManagerSimulationPhysicsTest, CreationTakesOverSteppingAndBecomesTheInstance) {
    EXPECT_FALSE(engine::Physics::autoSimulation());
    EXPECT_EQ(ManagerSimulationPhysics::Instance.get(), &manager);
    auto& body = AddSphere("Ball", Vector3(0, 5, 0));
    Step(10);
    EXPECT_LT(body.transform().position().y, 5.0f); // the manager steps the world
    engine::Destroy(manager.sceneObject());
    Step(1);
    const float y = body.transform().position().y;
    Step(5);
    EXPECT_EQ(body.transform().position().y, y); // nothing steps, and stepping stays off
    EXPECT_FALSE(engine::Physics::autoSimulation());
}

TEST_F(ManagerSimulationPhysicsTest, OtherFixedUpdatesReadTheSimulatedPoseNotTheDrawnOne) {
    auto& moving = AddMoving("Box", Vector3(1, 0, 0));
    Step(3); // recorded 1, 2, 3; drawn at 2
    world.Frame(0.01f);
    EXPECT_NEAR(moving.transform().localPosition().x, 2.5f, 1e-5f); // halfway 2 -> 3
    world.Frame(0.01f);                                             // a step runs
    EXPECT_EQ(moving.GetComponent<testing::FixedStepMover>()->seenAtFixedStep, Vector3(3, 0, 0));
}

TEST_F(ManagerSimulationPhysicsTest, AnInterpolatedBodyFallsExactlyAsAnUninterpolatedOne) {
    // Also with the body's own smoothing asked for: only one interpolation may act.
    for (const auto mode :
         {engine::RigidbodyInterpolation::None, engine::RigidbodyInterpolation::Interpolate}) {
        auto& plain = AddSphere("Plain", Vector3(0, 5, 0));
        auto& smooth = AddSphere("Smooth", Vector3(3, 5, 0));
        smooth.GetComponent<engine::Rigidbody>()->interpolation = mode;
        auto& interpolator = smooth.AddComponent<RigidbodyInterpolationPhysics>();
        Vector3 previous = plain.transform().position();
        for (int i = 0; i < 40; ++i) {
            world.Frame(0.007f); // frames that fall between steps
            const float drawn = smooth.transform().position().y;
            // Drawn between the last two simulated poses, never ahead of the simulation.
            EXPECT_GE(drawn, plain.transform().position().y - 1e-5f) << i;
            EXPECT_LE(drawn, previous.y + 0.2f) << i;
            previous = plain.transform().position();
        }
        interpolator.RevertTransform();
        EXPECT_NEAR(smooth.transform().position().y, plain.transform().position().y, 1e-5f);
        EXPECT_LT(plain.transform().position().y, 5.0f);
        engine::DestroyImmediate(plain);
        engine::DestroyImmediate(smooth);
    }
}

TEST_F(ManagerSimulationPhysicsTest, InterpolatorsLeaveTheManagerTheyJoinedWhenDestroyed) {
    auto& first = AddMoving("First", Vector3(1, 0, 0));
    auto& second = AddMoving("Second", Vector3(1, 0, 0));
    auto& third = AddMoving("Third", Vector3(1, 0, 0));
    Step(1);
    auto& later = scene().CreateObject("Later").AddComponent<ManagerSimulationPhysics>();
    EXPECT_EQ(ManagerSimulationPhysics::Instance.get(), &later);
    engine::Destroy(second.sceneObject());
    Step(2);
    ASSERT_EQ(manager.Interpolators.size(), 2u); // removed from the one it joined
    EXPECT_EQ(manager.Interpolators[0].get(), &first);
    EXPECT_EQ(manager.Interpolators[1].get(), &third);
    EXPECT_TRUE(later.Interpolators.empty());
    manager.Unregister(first); // removal of one that is not there does nothing
    manager.Unregister(first);
    EXPECT_EQ(manager.Interpolators.size(), 1u);
}

TEST_F(ManagerSimulationPhysicsTest, EmptyEntriesAreSkipped) {
    auto& kept = AddMoving("Kept", Vector3(1, 0, 0));
    auto& gone = AddMoving("Gone", Vector3(1, 0, 0));
    Step(1);
    // A stray second entry of the same interpolator: removal takes one, one reads empty.
    manager.Interpolators.push_back(manager.Interpolators[1]);
    engine::DestroyImmediate(gone.sceneObject());
    ASSERT_EQ(manager.Interpolators.size(), 2u);
    ASSERT_FALSE(manager.Interpolators[1]);
    Step(2);
    EXPECT_EQ(kept.transform().localPosition(), Vector3(2, 0, 0));
}

TEST_F(ManagerSimulationPhysicsTest, AnInterpolatorWithoutAManagerIsResetAndLogged) {
    engine::DestroyImmediate(manager.sceneObject());
    engine::LogCapture log;
    auto& lonely = AddMoving("Lonely", Vector3(1, 0, 0));
    Step(1);
    EXPECT_TRUE(log.Contains("RigidbodyInterpolationPhysics on \"Lonely\": no "
                             "ManagerSimulationPhysics to register with"));
    EXPECT_EQ(lonely.transform().localPosition(), Vector3(1, 0, 0)); // nobody interpolates it
}

} // namespace
} // namespace toolkit
