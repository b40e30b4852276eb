/*
 * Checks joint settings, the jitter fix and the kinematic switches that one component applies to a
 * whole puppet rig. The fixture puts the component on the rig's root, gives the joints
 * recognisable starting values and collects the parts, after which each test calls an operation
 * and reads the joints or bodies back. Layer names are shared engine state, so the fixture sets
 * one up and resets the names at the end.
 */
#include "sandbox/batch/RagdollOperations.h"

#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/PuppetTestRig.h"
#include "engine/runtime/World.h"
#include "sandbox/RegisterSandboxTypes.h"

namespace sandbox {
namespace {

// The rig's eleven bodies and ten joints, with the operations on its root.
class RagdollOperationsTest : public ::testing::Test {
protected:
    static constexpr int kRagdollLayer = 9;

    RagdollOperationsTest() : rig(engine::PuppetTestRig::Build(world.scene())) {
        RegisterSandboxTypes();
        // The tests that leave ragdollLayer alone rely on this name matching the component's
        // default, which is how the fix finds layer 9.
        engine::Layers::SetLayerName(kRagdollLayer, "Ragdoll");
        operations = &rig.root().AddComponent<RagdollOperations>();
        // These values differ from what the operations write (0.1, 180 and true), so a check can
        // tell a joint that was written from one that was left alone.
        for (auto* joint : rig.root().GetComponentsInChildren<engine::ConfigurableJoint>()) {
            joint->projectionDistance = 0.7f;
            joint->projectionAngle = 33.0f;
            joint->enablePreprocessing = false;
        }
        // Fills the lists behind Rigidbodies() and CharacterJoints(). ForEachJoint walks the
        // second one, so with an empty list its checks would pass without looking at a joint.
        operations->RefreshComponents();
    }
    ~RagdollOperationsTest() override { engine::Layers::ResetNames(); }

    template <typename F> void ForEachJoint(F&& check) {
        for (const auto& joint : operations->CharacterJoints()) {
            check(*joint);
        }
    }

    engine::World world;
    engine::PuppetTestRig rig;
    RagdollOperations* operations = nullptr;
};

TEST_F(RagdollOperationsTest, ApplyWithDefaultsProjectsAndPreprocessesEveryJoint) {
    ASSERT_EQ(operations->Rigidbodies().size(), 11u);
    ASSERT_EQ(operations->CharacterJoints().size(), 10u);
    operations->ApplyAll();
    ForEachJoint([](const engine::ConfigurableJoint& joint) {
        EXPECT_EQ(joint.projectionMode, engine::JointProjectionMode::PositionAndRotation);
        EXPECT_FLOAT_EQ(joint.projectionDistance, 0.1f);
        EXPECT_FLOAT_EQ(joint.projectionAngle, 180.0f);
        EXPECT_TRUE(joint.enablePreprocessing);
    });
}

TEST_F(RagdollOperationsTest, ApplyWithoutProjectionLeavesDistanceAndAngle) {
    operations->enableProjection = false;
    operations->ApplyAll();
    ForEachJoint([](const engine::ConfigurableJoint& joint) {
        EXPECT_EQ(joint.projectionMode, engine::JointProjectionMode::None);
        // Still the fixture's 0.7 and 33: with projection off only the mode is written, not the
        // two limits.
        EXPECT_FLOAT_EQ(joint.projectionDistance, 0.7f);
        EXPECT_FLOAT_EQ(joint.projectionAngle, 33.0f);
    });
}

TEST_F(RagdollOperationsTest, JitterFixSetsTheJointsAndStopsTheLayerCollidingWithItself) {
    operations->TryFixJitterAndArtifacts();
    ForEachJoint([](const engine::ConfigurableJoint& joint) {
        EXPECT_EQ(joint.projectionMode, engine::JointProjectionMode::PositionAndRotation);
        EXPECT_FLOAT_EQ(joint.projectionDistance, 0.1f);
        EXPECT_TRUE(joint.enablePreprocessing);
    });
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kRagdollLayer, kRagdollLayer));
}

TEST_F(RagdollOperationsTest, JitterFixWithoutALayerChangesOnlyTheJoints) {
    operations->ragdollLayer = "";
    operations->TryFixJitterAndArtifacts();
    EXPECT_FLOAT_EQ(operations->CharacterJoints()[0]->projectionAngle, 180.0f);
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(kRagdollLayer, kRagdollLayer));
}

TEST_F(RagdollOperationsTest, JitterFixWithAnUnknownLayerFailsAfterTheJoints) {
    operations->ragdollLayer = "NoSuchLayer";
    EXPECT_THROW(operations->TryFixJitterAndArtifacts(), std::invalid_argument);
    // The layer lookup throws after the joints are done and nothing is rolled back, so the
    // distance is already 0.1 and no longer 0.7.
    EXPECT_FLOAT_EQ(operations->CharacterJoints()[0]->projectionDistance, 0.1f);
}

TEST_F(RagdollOperationsTest, RagdollSwitchesRestorePhysicsWithoutResettingVelocities) {
    engine::Rigidbody& chest = rig.Body("Chest");
    chest.SetVelocity({1, 2, 3});
    operations->DisableRagdoll();
    EXPECT_TRUE(chest.isKinematic);
    EXPECT_FALSE(chest.useGravity);
    operations->EnableRagdoll();
    EXPECT_FALSE(chest.isKinematic);
    EXPECT_TRUE(chest.useGravity);
    // Going kinematic and back must keep the velocity set before the switch.
    EXPECT_EQ(chest.velocity(), engine::Vector3(1, 2, 3));
}

} // namespace
} // namespace sandbox
