/*
 * Runs joints in small simulated scenes and compares the motion with values worked out by hand.
 * The usual path is to add a box, attach a joint, set its fields, step the scene and read back the
 * pose, velocity or reported load. Some cases take one step before they disturb anything, because
 * the joint is built in the first step from the pose it finds there. A step lasts 0.02 s, and many
 * of the expected numbers follow from that and from the share of error the solver removes per
 * step.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

constexpr auto Locked = ConfigurableJointMotion::Locked;
constexpr auto Limited = ConfigurableJointMotion::Limited;

// Pins the three linear axes but leaves the angular motions as they were, so the body can still
// turn about the anchor. Returning the same reference lets the call wrap AddComponent in one
// expression.
ConfigurableJoint& LockPosition(ConfigurableJoint& joint) {
    joint.xMotion = joint.yMotion = joint.zMotion = Locked;
    return joint;
}

TEST(ConfigurableJointTests, LockedAnchorHoldsAPendulum) {
    PhysicsTestWorld scene(false);
    SceneObject& bob = scene.AddBox("Bob", Vector3(1, 0, 0), Vector3(0.2f, 0.2f, 0.2f));
    auto& joint = LockPosition(bob.AddComponent<ConfigurableJoint>());
    joint.anchor = Vector3(-1, 0, 0); // the world origin
    scene.Step(100);
    // It swings about the origin at a radius of 1 m.
    EXPECT_NEAR(bob.transform().position().magnitude(), 1.0f,
                0.02f); // the solver lets it stretch a little
    // Rules out a joint that froze the bob at its starting height of 0, which would pass the
    // radius check too.
    EXPECT_LT(bob.transform().position().y, -0.1f);
    // Nothing set this anchor by hand: the joint derived it from the body's pose, (1, 0, 0) + (-1,
    // 0, 0), the world origin.
    EXPECT_TRUE(Approximately(joint.connectedAnchor, Vector3(0, 0, 0), 1e-5f));
}

TEST(ConfigurableJointTests, DriveReachesTheTargetRotation) {
    PhysicsTestWorld scene(false);
    SceneObject& wheel = scene.AddBox("Wheel", Vector3(), Vector3::one());
    wheel.GetComponent<Rigidbody>()->useGravity = false;
    auto& joint = LockPosition(wheel.AddComponent<ConfigurableJoint>());
    joint.angularXDrive = JointDrive{200.0f, 20.0f};
    joint.angularYZDrive = JointDrive{200.0f, 20.0f};
    // Builds the joint while the wheel is unrotated. The targets are measured from this pose, so
    // the world rotation can be compared with them directly.
    scene.Step(1);
    for (const Quaternion& target :
         {Quaternion::AngleAxis(40, Vector3::right()), Quaternion::AngleAxis(-30, Vector3::up()),
          Quaternion::AngleAxis(25, Vector3(1, 1, 0).normalized())}) {
        joint.targetRotation = target;
        scene.Step(250);
        EXPECT_LT(Quaternion::Angle(wheel.transform().rotation(), target), 1.0f);
    }
}

// A unit box (1 kg, inertia 1/6 kg·m² about every axis) held at its centre
// without gravity, the joint built at rest in the first step.
struct HeldBox {
    // Members are initialised in the order of their declaration, and each reference below is made
    // from an earlier member, so they must not be reordered.
    PhysicsTestWorld scene{false};
    SceneObject& box = scene.AddBox("Box", Vector3(), Vector3::one());
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    ConfigurableJoint& joint = LockPosition(box.AddComponent<ConfigurableJoint>());
    HeldBox() { body.useGravity = false; }
};

TEST(ConfigurableJointTests, DriveTorqueIsCappedAtMaximumForce) {
    // The torque has to saturate, or the spin would depend on the stiffness as well as on the cap.
    constexpr float kStiff = 1000.0f; // far more than the caps allow
    const Vector3 oblique = Vector3(1, 1, 0).normalized();
    struct Case {
        RotationDriveMode mode;
        Vector3 targetAxis; // 90 degrees about it
        // Drives that should have no effect get a cap of 100: were one to act at its cap, the spin
        // would be 12 rad/s instead of 0.24.
        float xCap, yzCap, slerpCap;
        // With dt = 0.02 s and I = 1/6 the factor is 0.02 · 6 = 0.12, so a cap of 2 N·m gives 0.24
        // rad/s, and caps of 1 and 3 give 0.12 and 0.36.
        Vector3 spin; // rad/s after one step: cap · dt / I = cap · 0.12 per axis
    } cases[] = {
        {RotationDriveMode::XYAndZ, Vector3::right(), 2, 100, 100, Vector3(0.24f, 0, 0)},
        {RotationDriveMode::XYAndZ, Vector3::up(), 100, 2, 100, Vector3(0, 0.24f, 0)},
        // Each axis to its own drive's cap.
        {RotationDriveMode::XYAndZ, oblique, 1, 3, 100, Vector3(0.12f, 0.36f, 0)},
        // Slerp caps the whole torque, keeping its direction.
        {RotationDriveMode::Slerp, oblique, 100, 100, 2, oblique * 0.24f},
    };
    for (const Case& c : cases) {
        HeldBox held;
        held.joint.rotationDriveMode = c.mode;
        held.joint.angularXDrive = JointDrive{kStiff, 0.0f, c.xCap};
        held.joint.angularYZDrive = JointDrive{kStiff, 0.0f, c.yzCap};
        held.joint.slerpDrive = JointDrive{kStiff, 0.0f, c.slerpCap};
        held.joint.targetRotation = Quaternion::AngleAxis(90, c.targetAxis);
        held.scene.Step(1);
        EXPECT_TRUE(Approximately(held.body.angularVelocity(), c.spin, 1e-4f))
            << static_cast<int>(c.mode) << " " << c.targetAxis.x << "," << c.targetAxis.y;
    }
}

TEST(ConfigurableJointTests, ProjectionPutsAStrayBodyBackBeyondItsTolerance) {
    struct Case {
        JointProjectionMode mode;
        float distance, angle;  // tolerances: metres, degrees
        Vector3 moveTo;         // teleported there after the joint was built
        float turn;             // and turned this many degrees about y
        // Where projection is off or the tolerance is not exceeded, 80% of the error is left: 1 ·
        // 0.8 = 0.8 m, 0.3 · 0.8 = 0.24 m and 60 · 0.8 = 48 degrees.
        float expectedDistance; // from the anchor after one more step
        float expectedAngle;    // degrees from the rest rotation
    } cases[] = {
        // Without projection the solver removes 20% of the error per step.
        {JointProjectionMode::None, 0.1f, 5, Vector3(1, 0, 0), 0, 0.8f, 0},
        {JointProjectionMode::PositionAndRotation, 0.1f, 5, Vector3(1, 0, 0), 0, 0, 0},
        // Within the tolerance nothing is projected.
        {JointProjectionMode::PositionAndRotation, 0.5f, 5, Vector3(0.3f, 0, 0), 0, 0.24f, 0},
        {JointProjectionMode::None, 0.1f, 5, Vector3(), 60, 0, 48},
        {JointProjectionMode::PositionAndRotation, 0.1f, 5, Vector3(), 60, 0, 0},
        {JointProjectionMode::PositionAndRotation, 0.1f, 90, Vector3(), 60, 0, 48},
    };
    for (const Case& c : cases) {
        HeldBox held;
        auto& joint = held.joint;
        joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = Locked;
        joint.projectionMode = c.mode;
        joint.projectionDistance = c.distance;
        joint.projectionAngle = c.angle;
        // Builds the joint at the origin first. A body moved before this step would have its new
        // pose taken as the rest pose, leaving no error to correct.
        held.scene.Step(1);
        held.box.transform().SetPositionAndRotation(c.moveTo,
                                                    Quaternion::AngleAxis(c.turn, Vector3::up()));
        held.scene.Step(1);
        const std::string name = std::to_string(static_cast<int>(c.mode)) + " " +
                                 std::to_string(c.moveTo.x) + " " + std::to_string(c.turn);
        EXPECT_NEAR(held.box.transform().position().magnitude(), c.expectedDistance, 0.01f) << name;
        EXPECT_NEAR(Quaternion::Angle(held.box.transform().rotation(), Quaternion::identity()),
                    c.expectedAngle, 1.0f)
            << name;
        if (c.expectedDistance == 0.0f && c.expectedAngle == 0.0f) {
            // The relative velocity is cancelled with the error.
            EXPECT_LT(held.body.velocity().magnitude(), 1e-4f) << name;
            EXPECT_LT(held.body.angularVelocity().magnitude(), 1e-4f) << name;
        }
    }
}

TEST(ConfigurableJointTests, PreprocessingSetsHowFastPositionalErrorIsRemoved) {
    for (const bool preprocessing : {true, false}) {
        HeldBox held;
        held.joint.enablePreprocessing = preprocessing;
        // With the automatic anchor off, the 0.1 m offset is an error from the start. One step
        // removes 20% of it (0.02 m) with preprocessing and 10% (0.01 m) without.
        held.joint.autoConfigureConnectedAnchor = false;
        held.joint.connectedAnchor = Vector3(0.1f, 0, 0); // 0.1 m off the box's centre
        held.scene.Step(1);
        EXPECT_NEAR(held.box.transform().position().x, preprocessing ? 0.02f : 0.01f, 1e-4f)
            << preprocessing;
    }
}

// Motors and the solver switch are the joint's, not its constraint's: a
// rebuild of the body's shape (which builds a new constraint) keeps them.
TEST(ConfigurableJointTests, MotorsAndTheSolverSwitchOutlastAShapeRebuild) {
    struct Case {
        const char* name;
        bool inSolver;
        JointMotor motor; // about x
        Vector3 torque;   // pushed with, each step (N·m)
        Vector3 spin;     // rad/s after each phase
        bool falls;       // gravity on: the joint holds it or lets it fall
    } cases[] = {
        {"spins at the motor's speed",
         true,
         {true, 2.0f, 50.0f},
         Vector3(),
         Vector3(2, 0, 0),
         false},
        {"holds against a push", true, {true, 0.0f, 50.0f}, Vector3(5, 0, 0), Vector3(), false},
        {"out of the solver", false, {}, Vector3(), Vector3(), true},
    };
    for (const Case& c : cases) {
        HeldBox held;
        held.body.useGravity = true;
        held.joint.angularYMotion = held.joint.angularZMotion = Locked;
        held.joint.inSolver = c.inSolver;
        held.joint.angularMotors[0] = c.motor;
        const auto run = [&] {
            // Read afresh in each phase, since a falling box has already left the origin when the
            // second one begins.
            const float y = held.body.position().y;
            // A phase lasts 0.5 s, in which free fall covers about 1.2 m, well past the 0.1 m mark
            // below. The torque is added again before every step to keep the push up throughout.
            for (int i = 0; i < 25; ++i) {
                held.body.AddTorque(c.torque);
                held.scene.Step(1);
            }
            EXPECT_TRUE(Approximately(held.body.angularVelocity(), c.spin, 0.02f)) << c.name;
            EXPECT_EQ(held.body.position().y < y - 0.1f, c.falls) << c.name;
        };
        run();
        // The joint's own fields are not touched here, so the second phase passes only if the
        // motor and the solver switch carry over to the new constraint.
        held.box.GetComponent<BoxCollider>()->size = Vector3(1.2f, 1, 1); // a new constraint
        run();
    }
}

TEST(ConfigurableJointTests, LimitedAxisStopsAtItsLimit) {
    PhysicsTestWorld scene(false);
    SceneObject& slider = scene.AddBox("Slider", Vector3(), Vector3(0.2f, 0.2f, 0.2f));
    auto& joint = slider.AddComponent<ConfigurableJoint>();
    joint.xMotion = joint.zMotion = Locked;
    joint.yMotion = Limited;
    // Gravity pulls the slider down its one loose axis. It would fall 0.5 m in about 0.32 s, so
    // the rest of the 2 s shows that the limit keeps holding it.
    joint.linearLimit.limit = 0.5f;
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = Locked;
    scene.Step(100);
    EXPECT_NEAR(slider.transform().position().y, -0.5f, 0.01f);
    EXPECT_NEAR(slider.transform().position().x, 0.0f, 1e-3f);
}

TEST(ConfigurableJointTests, BreaksAboveItsBreakForceOnly) {
    for (const float breakForce : {5.0f, 20.0f}) {
        PhysicsTestWorld scene(false);
        SceneObject& weight = scene.AddBox("Weight", Vector3(), Vector3(0.2f, 0.2f, 0.2f), 1.0f);
        auto& joint = LockPosition(weight.AddComponent<ConfigurableJoint>());
        joint.breakForce = breakForce; // the weight pulls with 9.81 N
        auto& probe = weight.AddComponent<PhysicsProbe>();
        scene.Step(3);
        const bool broke = !probe.Events("jointBreak").empty();
        EXPECT_EQ(broke, breakForce < 9.81f) << breakForce;
        // A joint that breaks is removed from its object, so the component is looked up again; the
        // reference from above must not be used after a break.
        EXPECT_EQ(weight.GetComponent<ConfigurableJoint>() == nullptr, broke);
        EXPECT_EQ(scene.physics().debugView().constraints, broke ? 0 : 1);
    }
}

TEST(ConfigurableJointTests, AThresholdOfZeroBreaksAtTheNextStepEvenWithoutLoad) {
    // Two kinematic bodies: the solver leaves their joint out, so it carries nothing.
    struct Case {
        const char* name;
        float breakForce;
        float breakTorque;
    };
    for (const Case& c : {Case{"force 0", 0.0f, 1000.0f}, Case{"torque 0", 1000.0f, 0.0f},
                          Case{"negative", -1.0f, 1000.0f}}) {
        SCOPED_TRACE(c.name);
        PhysicsTestWorld scene(false);
        SceneObject& base = scene.AddBox("Base", Vector3(), Vector3(0.2f, 0.2f, 0.2f));
        SceneObject& limb = scene.AddBox("Limb", Vector3(0.3f, 0, 0), Vector3(0.2f, 0.2f, 0.2f));
        base.GetComponent<Rigidbody>()->isKinematic = true;
        limb.GetComponent<Rigidbody>()->isKinematic = true;
        auto& joint = limb.AddComponent<FixedJoint>();
        joint.connectedBody = base.GetComponent<Rigidbody>();
        auto& probe = limb.AddComponent<PhysicsProbe>();
        scene.Step(2);
        EXPECT_TRUE(probe.Events("jointBreak").empty()) << "unbreakable while the threshold holds";
        joint.breakForce = c.breakForce;
        joint.breakTorque = c.breakTorque;
        scene.Step();
        // A threshold of zero or less counts as passed even at zero load, and the break is
        // reported once.
        EXPECT_EQ(probe.Events("jointBreak").size(), 1u);
    }
}

TEST(ConfigurableJointTests, AJointLeftOutOfTheSolverReportsNoLoad) {
    PhysicsTestWorld scene(false);
    SceneObject& weight = scene.AddBox("Weight", Vector3(), Vector3(0.2f, 0.2f, 0.2f), 2.0f);
    auto& joint = LockPosition(weight.AddComponent<ConfigurableJoint>());
    scene.Step(10);
    // The load is 2 kg · 9.81 = 19.62 N, so this loose bound proves there was a value that could
    // go stale.
    ASSERT_GT(joint.currentForce().magnitude(), 10.0f) << "carries the weight while dynamic";
    weight.GetComponent<Rigidbody>()->isKinematic = true;
    // The solver does not move a kinematic body, so the joint drops out of the solve and its
    // stored load has to be cleared, not kept.
    scene.Step(2);
    EXPECT_EQ(joint.currentForce(), Vector3()) << "no stale load from the last solve";
    EXPECT_EQ(joint.currentTorque(), Vector3());
}

TEST(ConfigurableJointTests, CurrentForceCarriesTheWeight) {
    PhysicsTestWorld scene(false);
    SceneObject& weight = scene.AddBox("Weight", Vector3(), Vector3(0.2f, 0.2f, 0.2f), 2.0f);
    auto& joint = LockPosition(weight.AddComponent<ConfigurableJoint>());
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = Locked;
    scene.Step(20);
    // The reported force points up, against gravity. The box is held at its centre, so the weight
    // has no lever arm and the torque stays near zero.
    EXPECT_NEAR(joint.currentForce().y, 2.0f * 9.81f, 0.05f);
    EXPECT_NEAR(joint.currentTorque().magnitude(), 0.0f, 0.01f);
}

TEST(ConfigurableJointTests, ConnectsTwoBodies) {
    // This scene keeps its floor, whose top is at y = 0: A rests there with its centre at 0.5,
    // while B, 2.5 m higher, has just the joint to hold it up.
    PhysicsTestWorld scene;
    SceneObject& a = scene.AddBox("A", Vector3(0, 0.5f, 0));
    SceneObject& b = scene.AddBox("B", Vector3(0, 3, 0));
    auto& joint = b.AddComponent<FixedJoint>();
    joint.connectedBody = a.GetComponent<Rigidbody>();
    a.GetComponent<Rigidbody>()->SetVelocity(Vector3(1, 0, 0));
    scene.Step(50);
    // B keeps its offset from A, far above the floor.
    EXPECT_NEAR((b.transform().position() - a.transform().position()).y, 2.5f, 0.02f);
}

} // namespace
} // namespace engine::testing
