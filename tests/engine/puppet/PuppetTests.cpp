/*
 * Runs a physically simulated character through standing, posing, pushes, death, revival, limb
 * cuts and being carried, and judges it by height, tilt, pose error and finiteness. Tests normally
 * step the scene once before changing bones or state, because the puppet binds its rest pose in
 * the first step. Measures that could recover before the end, such as tilt or speed, are sampled
 * after every step and kept as a maximum. The cutting tests share a fixture that settles the
 * puppet and collects the names reported by the disconnect event.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/puppet/PuppetScene.h"

namespace engine::testing {
namespace {

constexpr float kStandingHeight = 0.95f; // the rig's pelvis centre

// Soft knees and a slight lean: a dead body buckles instead of balancing like a post.
void PoseIdle(PuppetScene& scene) {
    scene.rig.Bone("Chest").SetLocalRotation(Quaternion::Euler(4, 0, 2));
    for (const std::string side : {".L", ".R"}) {
        // The shin turns within the thigh, so it ends at -8 + 16 = 8 degrees: thigh and shin lean
        // equally in opposite directions and the foot stays roughly under the hip.
        scene.rig.Bone("Thigh" + side).SetLocalRotation(Quaternion::Euler(-8, 0, 0));
        scene.rig.Bone("Shin" + side).SetLocalRotation(Quaternion::Euler(16, 0, 0));
    }
}

TEST(PuppetTests, StandsTenSecondsWithSmallDrift) {
    PuppetScene scene;
    const Vector3 start = scene.Body("Pelvis").position();
    float worstTilt = 0.0f;
    // Ten seconds are 500 steps of 0.02 s. Sampling each one catches a wobble that has died down
    // by the end.
    scene.Run(10.0f, [&] {
        worstTilt = std::max({worstTilt, scene.Tilt("Pelvis"), scene.Tilt("Chest")});
    });
    EXPECT_TRUE(scene.puppet().IsAlive());
    EXPECT_LT((scene.Body("Pelvis").position() - start).magnitude(), 0.03f);
    EXPECT_NEAR(scene.PelvisHeight(), kStandingHeight, 0.02f);
    EXPECT_LT(worstTilt, 2.0f);
    EXPECT_LT(scene.PoseError(), 2.0f);
    EXPECT_TRUE(scene.AllFinite());
}

// A character placed under a finger binds in the air: in its first step the
// carry has moved its parts a metre down, away from the puppet's object. It
// must still land on its feet and stand at its built height.
TEST(PuppetTests, BoundInTheAirAwayFromItsObjectItLandsAndStands) {
    PuppetScene scene(Vector3(0, 3, 0));
    for (const Muscle& m : scene.puppet().muscles) {
        // The parts must be kinematic before the first step, so that MovePosition carries them
        // down during the very step in which the puppet binds.
        m.rigidbody->isKinematic = true;
        m.rigidbody->MovePosition(m.rigidbody->position() + Vector3(0, -1, 0));
    }
    scene.Run(PuppetScene::kStep);
    for (const Muscle& m : scene.puppet().muscles) {
        m.rigidbody->isKinematic = false;
    }
    // The character was built at height 3 and moved down by 1, so it drops about 2 m and then has
    // the rest of the time to settle.
    scene.Run(3.0f);
    EXPECT_TRUE(scene.puppet().IsAlive());
    EXPECT_NEAR(scene.PelvisHeight(), kStandingHeight, 0.03f);
    EXPECT_LT(scene.Tilt("Chest"), 5.0f);
    EXPECT_TRUE(scene.AllFinite());
}

// Bones posed by code, as an animator would, local rotations in degrees.
struct PoseCase {
    std::string name;
    std::vector<std::pair<std::string, Vector3>> bones;
    friend void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }
};

// Each case lists the bones to turn; parts not listed keep their rest rotation.
class PuppetPoseTests : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PuppetPoseTests, FollowsThePosedSkeleton) {
    PuppetScene scene;
    // Binds the rest pose before any bone is turned. Posed earlier, the bent skeleton would itself
    // be taken as the rest pose and there would be nothing to follow.
    scene.Run(0.5f);
    for (const auto& [bone, euler] : GetParam().bones) {
        scene.rig.Bone(bone).SetLocalRotation(Quaternion::Euler(euler));
    }
    scene.Run(2.0f);
    EXPECT_LT(scene.PoseError(), 5.0f); // the standing leg gives a little under the load
    EXPECT_NEAR(scene.PelvisHeight(), kStandingHeight, 0.03f);
    EXPECT_TRUE(scene.AllFinite());
}

// The last argument turns the case name into the test's suffix, so names must be unique and made
// of characters that gtest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Poses, PuppetPoseTests,
    ::testing::Values(PoseCase{"BowAndTurnHead", {{"Chest", {20, 0, 0}}, {"Head", {0, 30, 10}}}},
                      PoseCase{"BentElbowsRaisedArm",
                               {{"UpperArm.L", {-60, 0, -20}},
                                {"LowerArm.L", {-70, 0, 0}},
                                {"LowerArm.R", {-40, 0, 0}}}},
                      PoseCase{"KneeUp", {{"Thigh.R", {-50, 0, 0}}, {"Shin.R", {60, 0, 0}}}},
                      PoseCase{"Lean", {{"Chest", {-10, 15, 12}}, {"UpperArm.R", {20, 10, 40}}}}),
    [](const auto& test) { return test.param.name; });

TEST(PuppetTests, ReactsToAPushAndRecovers) {
    PuppetScene scene;
    scene.Run(1.0f);
    // VelocityChange ignores mass: the chest gains 3 m/s at once, however heavy it is.
    scene.Body("Chest").AddForce(Vector3(0, 0, 3.0f), ForceMode::VelocityChange);
    float worstTilt = 0.0f;
    // The peak is taken over the first 30 steps. Reading the tilt only at the end could miss the
    // sway that the next check demands.
    scene.Run(0.6f, [&] { worstTilt = std::max(worstTilt, scene.Tilt("Chest")); });
    EXPECT_GT(worstTilt, 5.0f); // it gives way instead of standing like a post
    scene.Run(2.0f);
    EXPECT_TRUE(scene.puppet().IsAlive());
    EXPECT_LT(scene.Tilt("Chest"), 3.0f);
    EXPECT_NEAR(scene.PelvisHeight(), kStandingHeight, 0.03f);
    EXPECT_TRUE(scene.AllFinite());
}

TEST(PuppetTests, KillGoesLimpAndLandsOnTheGround) {
    PuppetScene scene;
    scene.Run(0.1f); // binds the skeleton's rest pose
    PoseIdle(scene);
    scene.Run(1.0f);
    scene.puppet().Kill();
    EXPECT_EQ(scene.puppet().state(), PuppetState::Dead);
    EXPECT_FALSE(scene.puppet().IsAlive());
    // The weights fade over killDuration and must then be exactly zero, not merely small, or the
    // motors would still hold the body a little.
    scene.Run(scene.puppet().killDuration);
    EXPECT_EQ(scene.puppet().currentMuscleWeight(), 0.0f);
    EXPECT_EQ(scene.puppet().currentPinWeight(), 0.0f);
    // Brings the total to one second after the kill whatever the fade time is, as long as
    // killDuration is no more than 1.
    scene.Run(1.0f - scene.puppet().killDuration);
    EXPECT_LT(scene.PelvisHeight(), 0.4f);
    scene.Run(2.0f);
    EXPECT_LT(scene.PelvisHeight(), 0.3f);
    EXPECT_TRUE(scene.AllFinite());
}

TEST(PuppetTests, ResurrectStandsUpAgain) {
    PuppetScene scene;
    scene.Run(0.1f);
    PoseIdle(scene);
    scene.Run(0.5f);
    scene.puppet().Kill();
    scene.Run(3.0f);
    // Confirms that the character is down; without this, a Kill that did nothing would let the
    // standing checks below pass.
    ASSERT_LT(scene.PelvisHeight(), 0.4f);
    scene.puppet().Resurrect();
    EXPECT_TRUE(scene.puppet().IsAlive());
    float fastest = 0.0f;
    // Tracks the fastest part over all steps, since a body flung upwards could be back in place
    // and slow again by the end.
    scene.Run(3.0f, [&] {
        for (const Muscle& m : scene.puppet().muscles) {
            fastest = std::max(fastest, m.rigidbody->velocity().magnitude());
        }
    });
    EXPECT_NEAR(scene.PelvisHeight(), kStandingHeight, 0.05f);
    EXPECT_LT(scene.Tilt("Pelvis"), 8.0f); // the bent knees on the ground tip it a little
    EXPECT_LT(scene.PoseError(), 5.0f);
    EXPECT_LT(fastest, 8.0f); // pulled up, not thrown
    EXPECT_TRUE(scene.AllFinite());
}

TEST(PuppetTests, SwitchedOffPuppetLeavesTheBodyLimp) {
    PuppetScene scene;
    scene.Run(0.1f);
    PoseIdle(scene);
    scene.Run(1.0f);
    // Disabling the component is a different route from Kill: the state is not changed, yet the
    // joints must stop driving all the same.
    scene.puppet().SetEnabled(false);
    scene.Run(1.0f);
    // Folded knees: a body whose motors kept their last speeds would fall as a stiff statue.
    EXPECT_GT(Quaternion::Angle(scene.Body("Thigh.L").rotation(), scene.Body("Shin.L").rotation()),
              60.0f);
    EXPECT_LT(scene.PelvisHeight(), 0.4f);
    EXPECT_TRUE(scene.AllFinite());
}

TEST(PuppetTests, FreezeSleepsAndResurrectWakes) {
    PuppetScene scene;
    scene.Run(0.1f);
    PoseIdle(scene);
    scene.Run(0.5f);
    scene.puppet().Kill();
    scene.Run(2.0f);
    scene.puppet().Freeze();
    EXPECT_EQ(scene.puppet().state(), PuppetState::Frozen);
    // Checked with no step in between, so Freeze itself has to put the bodies to sleep rather than
    // wait for them to come to rest.
    EXPECT_TRUE(scene.Body("Pelvis").IsSleeping());
    scene.puppet().Resurrect();
    // Bodies left asleep would stay on the floor, so reaching standing height shows that Resurrect
    // woke them.
    scene.Run(3.0f);
    EXPECT_TRUE(scene.puppet().IsAlive());
    EXPECT_NEAR(scene.PelvisHeight(), kStandingHeight, 0.05f);
}

// Settles the puppet for a second before subscribing, so that each test cuts a standing, bound
// character and the list holds just the names its own cuts report.
class PuppetDisconnectTests : public ::testing::Test {
protected:
    PuppetDisconnectTests() {
        scene.Run(1.0f);
        scene.puppet().OnMuscleDisconnected.Add(this, &PuppetDisconnectTests::Record);
    }
    void Record(Muscle& muscle) { disconnected.push_back(muscle.name); }
    // Reads the flag from the muscle itself, because the event names only the muscle where the cut
    // was made and not the parts below it.
    bool Disconnected(std::string_view part) {
        return scene.puppet()
            .muscles[static_cast<std::size_t>(PuppetTestRig::MuscleIndex(part))]
            .disconnected;
    }

    PuppetScene scene;
    std::vector<std::string> disconnected;
};

TEST_F(PuppetDisconnectTests, SeveringAnArmDetachesItsSubtreeAndNotifiesOnce) {
    // Taken before the cut, because the check further down is on the difference: the severed parts
    // no longer count towards the mass being held up.
    const float mass = scene.puppet().supportMass();
    scene.puppet().DisconnectMuscleRecursive(PuppetTestRig::MuscleIndex("UpperArm.L"));
    EXPECT_EQ(disconnected, std::vector<std::string>{"UpperArm.L"});
    EXPECT_TRUE(Disconnected("UpperArm.L"));
    EXPECT_TRUE(Disconnected("LowerArm.L"));
    EXPECT_FALSE(Disconnected("UpperArm.R"));
    EXPECT_FALSE(Disconnected("Chest"));
    EXPECT_FALSE(scene.Body("UpperArm.L").GetComponent<ConfigurableJoint>()->enabled());
    EXPECT_NEAR(scene.puppet().supportMass(), mass - 4.5f, 1e-4f);
    // The shoulder's world position is fixed at the moment of the cut, from a point in the chest's
    // own frame. The arm's distance is then measured from there after two seconds of falling.
    const Vector3 shoulder =
        scene.Body("Chest").transform().TransformPoint(Vector3(-0.25f, 0.15f, 0));
    scene.Run(2.0f);
    EXPECT_GT((scene.Body("UpperArm.L").position() - shoulder).magnitude(), 0.3f); // fell off
    EXPECT_LT(scene.Body("UpperArm.L").position().y, 0.3f);
    // The forearm stays on the severed upper arm; the body keeps standing.
    EXPECT_LT(
        (scene.Body("LowerArm.L").position() - scene.Body("UpperArm.L").position()).magnitude(),
        0.35f);
    EXPECT_NEAR(scene.PelvisHeight(), kStandingHeight, 0.03f);
    // A second call on a detached muscle changes nothing and stays silent.
    scene.puppet().DisconnectMuscleRecursive(PuppetTestRig::MuscleIndex("LowerArm.L"));
    EXPECT_EQ(disconnected.size(), 1u);
    EXPECT_TRUE(scene.AllFinite());
}

// One cut mode with its expected effect. Sever must leave velocities as they were; Explode must
// add speed.
struct CutCase {
    MuscleDisconnectMode mode;
    bool pushed; // the cut parts leave at explodeSpeed, outwards
    friend void PrintTo(const CutCase& c, std::ostream* os) {
        *os << (c.mode == MuscleDisconnectMode::Explode ? "Explode" : "Sever");
    }
};

// Adding WithParamInterface gives the existing fixture parameters without deriving it from
// TestWithParam, which would bring in a second testing::Test base.
class PuppetCutTests : public PuppetDisconnectTests,
                       public ::testing::WithParamInterface<CutCase> {};

TEST_P(PuppetCutTests, ExplodePushesTheCutPartsOutwardsAndSeverDoesNot) {
    std::vector<Vector3> before;
    // The order of parts must match the loop below, which pairs the saved velocities by position.
    for (const char* part : {"Thigh.R", "Shin.R"}) {
        before.push_back(scene.Body(part).velocity());
    }
    scene.puppet().DisconnectMuscleRecursive(PuppetTestRig::MuscleIndex("Thigh.R"),
                                             GetParam().mode);
    EXPECT_EQ(disconnected, std::vector<std::string>{"Thigh.R"});
    // No step runs between the cut and these reads, so gravity and contacts have no part in the
    // measured change.
    const Vector3 pelvis = scene.Body("Pelvis").worldCenterOfMass();
    const float expected = GetParam().pushed ? scene.puppet().explodeSpeed : 0.0f;
    int i = 0;
    for (const char* part : {"Thigh.R", "Shin.R"}) {
        const Vector3 outward = (scene.Body(part).worldCenterOfMass() - pelvis).normalized();
        // The dot product keeps just the part of the velocity change that points away from the
        // pelvis: explodeSpeed for Explode, 0 for Sever.
        EXPECT_NEAR(
            Vector3::Dot(scene.Body(part).velocity() - before[static_cast<std::size_t>(i++)],
                         outward),
            expected, 0.05f)
            << part;
    }
    scene.Run(1.0f);
    EXPECT_TRUE(scene.AllFinite());
}

INSTANTIATE_TEST_SUITE_P(Modes, PuppetCutTests,
                         ::testing::Values(CutCase{MuscleDisconnectMode::Sever, false},
                                           CutCase{MuscleDisconnectMode::Explode, true}));

TEST_F(PuppetDisconnectTests, DeactivateHidesTheCutParts) {
    // The final argument switches off the objects of the whole cut subtree, so the forearm is
    // hidden along with the upper arm, still with a single notification.
    scene.puppet().DisconnectMuscleRecursive(PuppetTestRig::MuscleIndex("UpperArm.R"),
                                             MuscleDisconnectMode::Sever, true);
    EXPECT_FALSE(scene.Body("UpperArm.R").sceneObject().activeInHierarchy());
    EXPECT_FALSE(scene.Body("LowerArm.R").sceneObject().activeInHierarchy());
    EXPECT_TRUE(scene.Body("UpperArm.L").sceneObject().activeInHierarchy());
    EXPECT_EQ(disconnected.size(), 1u);
    scene.Run(1.0f);
    EXPECT_NEAR(scene.PelvisHeight(), kStandingHeight, 0.03f);
}

TEST_F(PuppetDisconnectTests, RejectsMusclesItCannotCut) {
    Puppet& puppet = scene.puppet();
    EXPECT_THROW(puppet.DisconnectMuscleRecursive(-1), std::out_of_range);
    EXPECT_THROW(puppet.DisconnectMuscleRecursive(static_cast<int>(puppet.muscles.size())),
                 std::out_of_range);
    // Index 0 is within range, but it is the root, which has no parent to be cut from; hence a
    // different exception type from the two bad indices above.
    EXPECT_THROW(puppet.DisconnectMuscleRecursive(0), std::invalid_argument);
    EXPECT_TRUE(disconnected.empty());
}

TEST(PuppetTests, KinematicPuppetMovesRigidlyWithItsPivot) {
    PuppetScene scene;
    scene.Run(0.5f);
    Puppet& puppet = scene.puppet();
    Transform& pivot = puppet.transform();
    puppet.SetKinematic(true);
    std::vector<Vector3> offsets;
    for (const Muscle& m : puppet.muscles) {
        // Offsets are stored in the pivot's frame. If the parts follow rigidly, these numbers stay
        // the same however the pivot moves or turns.
        offsets.push_back(pivot.InverseTransformPoint(m.rigidbody->position()));
    }
    float worst = 0.0f;
    for (int i = 0; i < 50; ++i) { // a finger carrying it up, sideways and turning
        // Fifty steps of 0.02 and 0.03 add up to 1 m sideways and 1.5 m up, so the pelvis goes
        // from about 0.95 to 2.45, which clears the check for 2.0 below.
        pivot.SetPositionAndRotation(pivot.position() + Vector3(0.02f, 0.03f, 0.0f),
                                     Quaternion::Euler(0, 2.0f * static_cast<float>(i), 0));
        scene.Run(PuppetScene::kStep);
        for (std::size_t m = 0; m < offsets.size(); ++m) {
            const Vector3 offset =
                pivot.InverseTransformPoint(puppet.muscles[m].rigidbody->position());
            // One step behind the finger at most: compare against the pose it was told.
            worst = std::max(worst, (offset - offsets[m]).magnitude());
        }
    }
    EXPECT_LT(worst, 0.002f);
    EXPECT_GT(scene.PelvisHeight(), 2.0f);
    puppet.SetKinematic(false);
    EXPECT_FALSE(scene.Body("Pelvis").isKinematic);
    // Leaves time for the drop from that height as well as for regaining balance.
    scene.Run(4.0f);
    EXPECT_TRUE(puppet.IsAlive());
    EXPECT_NEAR(scene.PelvisHeight(), kStandingHeight, 0.05f);
    EXPECT_TRUE(scene.AllFinite());
}

// A carried body whose shape is rebuilt (a limb cut drops its collider) gets
// a new joint constraint: it must stay out of the solver until the release.
TEST(PuppetTests, CarriedJointsStayOutOfTheSolverWhenAShapeIsRebuilt) {
    PuppetScene scene;
    scene.Run(0.5f);
    Puppet& puppet = scene.puppet();
    auto& physics = *scene.world.GetSystem<PhysicsWorld>();
    puppet.SetKinematic(true);
    scene.Run(PuppetScene::kStep);
    // Makes sure that there are joints to count, as otherwise zero in the solver would prove
    // nothing.
    ASSERT_GT(physics.debugView().constraints, 0);
    EXPECT_EQ(physics.debugView().constraintsInSolver, 0);
    // Switching off these colliders forces the shapes, and with them the joint constraints, to be
    // rebuilt while the puppet is still being carried.
    scene.Body("LowerArm.L").GetComponent<Collider>()->SetEnabled(false);
    scene.Body("Chest").GetComponent<Collider>()->SetEnabled(false);
    scene.Run(PuppetScene::kStep);
    EXPECT_EQ(physics.debugView().constraintsInSolver, 0);
    puppet.SetKinematic(false);
    scene.Run(PuppetScene::kStep);
    // Compared with the current total rather than a fixed number: after the release every
    // constraint must be back in the solver, including the rebuilt ones.
    EXPECT_EQ(physics.debugView().constraintsInSolver, physics.debugView().constraints);
}

TEST(PuppetTests, ReleaseCapsTheThrowSpeed) {
    PuppetScene scene;
    scene.Run(0.5f);
    Puppet& puppet = scene.puppet();
    puppet.SetKinematic(true);
    scene.Run(0.1f);
    puppet.transform().SetPosition(puppet.transform().position() +
                                   Vector3(1.0f, 0, 0)); // a 50 m/s finger jump
    scene.Run(PuppetScene::kStep);
    puppet.SetKinematic(false);
    float fastest = 0.0f;
    // Velocities are read straight after the release, before a step could slow the bodies through
    // contacts or joints.
    for (const Muscle& m : puppet.muscles) {
        fastest = std::max(fastest, m.rigidbody->velocity().magnitude());
    }
    // The two bounds bracket the cap. The lower one fails if the release drops the throw
    // altogether, the upper one if it lets the full jump speed through; 1e-3 allows for rounding.
    EXPECT_GT(fastest, 0.9f * puppet.maxReleaseSpeed);
    EXPECT_LE(fastest, puppet.maxReleaseSpeed + 1e-3f);
    scene.Run(1.0f);
    EXPECT_TRUE(scene.AllFinite());
}

// Everything the game does to a character, in a hurry, with no step between
// some of the calls: nothing may go non-finite.
TEST(PuppetTests, RoughHandlingStaysFinite) {
    PuppetScene scene;
    Puppet& puppet = scene.puppet();
    Transform& pivot = puppet.transform();
    scene.Run(0.3f);
    // Carrying starts in the same step as the kill, while the weights have had no time to fade.
    puppet.Kill();
    puppet.SetKinematic(true);
    for (int i = 0; i < 10; ++i) {
        pivot.SetPositionAndRotation(pivot.position() + Vector3(0.3f, 0.2f, -0.1f),
                                     Quaternion::Euler(10.0f * static_cast<float>(i), 0, 25));
        scene.Run(PuppetScene::kStep);
    }
    // Revived while still kinematic and released right after, so the bodies become dynamic with
    // the speed of the carry and a puppet that has just come back to life.
    puppet.Resurrect();
    puppet.SetKinematic(false);
    scene.Run(0.1f);
    puppet.DisconnectMuscleRecursive(PuppetTestRig::MuscleIndex("Shin.L"),
                                     MuscleDisconnectMode::Explode);
    puppet.Kill();
    puppet.Resurrect();
    scene.Run(0.5f);
    // By now the shin is already off. This cut takes the chest with everything attached to it, and
    // pushes and hides those parts in one call.
    puppet.DisconnectMuscleRecursive(PuppetTestRig::MuscleIndex("Chest"),
                                     MuscleDisconnectMode::Explode, true);
    puppet.Freeze();
    puppet.Resurrect();
    scene.Run(3.0f);
    EXPECT_TRUE(scene.AllFinite());
    // Resurrect was the last state change, so the puppet counts as alive even with its upper body
    // gone.
    EXPECT_TRUE(puppet.IsAlive());
}

TEST(PuppetTests, InvalidMuscleListIsReportedAndLeftAlone) {
    PuppetScene scene;
    // Muscle 3 now names a parent that comes later in the list than itself. Nothing is checked on
    // assignment; the complaint comes once the scene runs, so the log capture has to be in place
    // before that.
    scene.puppet().muscles[3].parentIndex = 7;
    LogCapture log;
    scene.Run(0.5f);
    ASSERT_FALSE(log.lines().empty());
    // The first captured line must already quote the offending value, so that the bad entry can be
    // found from the log.
    EXPECT_NE(log.lines().front().find("parentIndex 7"), std::string::npos);
    EXPECT_TRUE(scene.AllFinite());
}

} // namespace
} // namespace engine::testing
