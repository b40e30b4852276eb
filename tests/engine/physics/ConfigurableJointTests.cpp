#include <gtest/gtest.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

constexpr auto Locked = ConfigurableJointMotion::Locked;
constexpr auto Limited = ConfigurableJointMotion::Limited;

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
    EXPECT_NEAR(bob.transform().position().magnitude(), 1.0f, 0.02f); // the solver lets it stretch a little
    EXPECT_LT(bob.transform().position().y, -0.1f);
    EXPECT_TRUE(Approximately(joint.connectedAnchor, Vector3(0, 0, 0), 1e-5f));
}

TEST(ConfigurableJointTests, DriveReachesTheTargetRotation) {
    PhysicsTestWorld scene(false);
    SceneObject& wheel = scene.AddBox("Wheel", Vector3(), Vector3::one());
    wheel.GetComponent<Rigidbody>()->useGravity = false;
    auto& joint = LockPosition(wheel.AddComponent<ConfigurableJoint>());
    joint.angularXDrive = JointDrive{200.0f, 20.0f};
    joint.angularYZDrive = JointDrive{200.0f, 20.0f};
    scene.Step(1);
    for (const Quaternion& target : {Quaternion::AngleAxis(40, Vector3::right()),
                                     Quaternion::AngleAxis(-30, Vector3::up()),
                                     Quaternion::AngleAxis(25, Vector3(1, 1, 0).normalized())}) {
        joint.targetRotation = target;
        scene.Step(250);
        EXPECT_LT(Quaternion::Angle(wheel.transform().rotation(), target), 1.0f);
    }
}

TEST(ConfigurableJointTests, LimitedAxisStopsAtItsLimit) {
    PhysicsTestWorld scene(false);
    SceneObject& slider = scene.AddBox("Slider", Vector3(), Vector3(0.2f, 0.2f, 0.2f));
    auto& joint = slider.AddComponent<ConfigurableJoint>();
    joint.xMotion = joint.zMotion = Locked;
    joint.yMotion = Limited;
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
        EXPECT_EQ(weight.GetComponent<ConfigurableJoint>() == nullptr, broke);
        EXPECT_EQ(scene.physics().debugView().constraints, broke ? 0 : 1);
    }
}

TEST(ConfigurableJointTests, CurrentForceCarriesTheWeight) {
    PhysicsTestWorld scene(false);
    SceneObject& weight = scene.AddBox("Weight", Vector3(), Vector3(0.2f, 0.2f, 0.2f), 2.0f);
    auto& joint = LockPosition(weight.AddComponent<ConfigurableJoint>());
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = Locked;
    scene.Step(20);
    EXPECT_NEAR(joint.currentForce().y, 2.0f * 9.81f, 0.05f);
    EXPECT_NEAR(joint.currentTorque().magnitude(), 0.0f, 0.01f);
}

TEST(ConfigurableJointTests, ConnectsTwoBodies) {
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
