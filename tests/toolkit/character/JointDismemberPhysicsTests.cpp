/*
 * Tests a watcher that has a limb cut when the load on its joint passes a threshold. It finds its
 * joint and the dismemberment visual when the character becomes active, and squares its thresholds
 * then, so tests set these first. Frames build up the load, RunQueue carries out the requested
 * cut, and the visual's announcement makes the watcher break the joint and remove itself.
 */
#include "toolkit/character/JointDismemberPhysics.h"

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/runtime/Time.h"
#include "tests/toolkit/character/DismembermentFixture.h"

namespace toolkit {
namespace {

using engine::Vector3;

using ::testing::ElementsAre;

// The hand carries a 2 kg body held in place by a fixed joint: the joint carries its weight,
// 19.62 N.
class JointDismemberPhysicsTest : public testing::DismembermentFixture {
protected:
    JointDismemberPhysicsTest() {
        engine::SceneObject& limb = hand->sceneObject();
        limb.AddComponent<engine::BoxCollider>().size = Vector3(0.2f, 0.2f, 0.2f);
        body2 = &limb.AddComponent<engine::Rigidbody>();
        body2->mass = 2.0f;
        joint = &limb.AddComponent<engine::FixedJoint>();
        watch = &limb.AddComponent<JointDismemberPhysics>();
        // Far above any torque expected here, so that breakForce alone decides about the cut.
        watch->breakTorque = 1e6f;
    }
    // The time scale is global and would otherwise carry over into later tests.
    ~JointDismemberPhysicsTest() override { engine::Time::SetTimeScale(1.0f); }

    engine::Rigidbody* body2 = nullptr;
    engine::FixedJoint* joint = nullptr;
    JointDismemberPhysics* watch = nullptr;
};

TEST_F(JointDismemberPhysicsTest, FindsItsPartnersAndSquaresItsThresholdsAtCreation) {
    watch->breakForce = 3.0f;
    watch->breakTorque = 4.0f;
    // Activation fills in the references and squares the values set just above: 3 becomes 9 and 4
    // becomes 16.
    character->SetActive(true);
    EXPECT_EQ(watch->visual.get(), visual);
    EXPECT_EQ(watch->joint.get(), joint);
    EXPECT_EQ(watch->sqrBreakForce, 9.0f);
    EXPECT_EQ(watch->sqrBreakTorque, 16.0f);
    const JointDismemberPhysics defaults;
    EXPECT_EQ(defaults.breakForce, 1000.0f);
    EXPECT_EQ(defaults.breakTorque, 1000.0f);
}

// One threshold at one time scale, and whether the hand's weight should exceed it.
struct ThresholdCase {
    float timeScale;
    float breakForce;
    bool cut;
};

class JointDismemberThresholdTest : public JointDismemberPhysicsTest,
                                    public ::testing::WithParamInterface<ThresholdCase> {};

// A weight of 19.62 N: at time scale 0.5 it counts as 9.81 N.
TEST_P(JointDismemberThresholdTest, TheForceThresholdScalesWithTheTimeScale) {
    watch->breakForce = GetParam().breakForce;
    character->SetActive(true);
    // A cut destroys the watcher, after which the raw pointer must not be used. The reference then
    // tests false, and the check below takes a destroyed or a disabled watcher as cut.
    const engine::Ref<JointDismemberPhysics> watching(watch);
    engine::Time::SetTimeScale(GetParam().timeScale);
    Frame(20);
    RunQueue();
    EXPECT_EQ(!watching || !watching->enabled(), GetParam().cut);
    EXPECT_EQ(announced.size(), GetParam().cut ? 1u : 0u);
}

// At full speed 19.62 N exceeds 15 but not 25. At half speed 9.81 N stays under the same 15 that
// cut before, and exceeds 9.
INSTANTIATE_TEST_SUITE_P(Cases, JointDismemberThresholdTest,
                         ::testing::Values(ThresholdCase{1.0f, 15.0f, true},
                                           ThresholdCase{1.0f, 25.0f, false},
                                           ThresholdCase{0.5f, 15.0f, false},
                                           ThresholdCase{0.5f, 9.0f, true}));

TEST_F(JointDismemberPhysicsTest, TheAnnouncedCutReleasesTheJointAndEndsTheWatch) {
    watch->breakForce = 15.0f;
    character->SetActive(true);
    const engine::Ref<JointDismemberPhysics> ref(watch);
    const engine::Ref<engine::FixedJoint> jointRef(joint);
    // The order matters: these frames load the joint, the queue then performs and announces the
    // cut, and the two frames after it let the watcher's removal and the joint's break take
    // effect.
    Frame(5);
    RunQueue();
    Frame(2);
    EXPECT_THAT(announced, ElementsAre("Hand"));
    EXPECT_FALSE(ref) << "destroyed on its announcement";
    EXPECT_FALSE(jointRef) << "broken at the next step";
    const float y = hand->position().y;
    Frame(10);
    EXPECT_LT(hand->position().y, y - 0.05f) << "the limb falls";
    // Another limb's announcement leaves a watcher alone.
    auto& other = leg->sceneObject().AddComponent<JointDismemberPhysics>();
    visual->OnDismemberCompleted.Invoke("Hand");
    EXPECT_TRUE(engine::Ref<JointDismemberPhysics>(&other));
    // Destruction may be requested now and happen later, so a live reference alone would not prove
    // that the watcher was left alone.
    EXPECT_FALSE(other.IsDestroyRequested());
}

TEST_F(JointDismemberPhysicsTest, BreakingWithoutAVisualLogsAndStopsWatching) {
    engine::SceneObject& loose = world.scene().CreateObject("Loose");
    // Nothing above this object can cut a limb, so BreakJoint ends in the log and disables the
    // watcher instead of destroying it.
    auto& alone = loose.AddComponent<JointDismemberPhysics>();
    engine::LogCapture log;
    alone.BreakJoint();
    EXPECT_TRUE(log.Contains(
        "JointDismemberPhysics on \"Loose\": no RagdollDismembermentVisual at or above to cut "
        "the limb"));
    EXPECT_FALSE(alone.enabled());
}

} // namespace
} // namespace toolkit
