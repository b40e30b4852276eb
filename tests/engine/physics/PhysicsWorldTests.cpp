/*
 * Runs whole worlds step by step and checks what the simulation reports: collision and trigger
 * notifications, the counts of the debug view, sleeping, joints and the effect of changes made
 * between steps. The usual path is to build a scene, put a PhysicsProbe on the objects of
 * interest, step at 0.02 s a frame and compare the recorded events with an exact list. Two
 * parameterized suites run one scenario over several ways of removing or disabling a collider.
 * Some tests read the debug view or cast a ray before the next step, since such changes have to
 * show at once.
 */
#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// The box starts 0.05 above the floor and moves 0.02 a step, so it lands within the first few of
// the ten steps.
TEST(PhysicsWorldTests, OneMetrePerSecondDropReportsItsImpactSpeed) {
    PhysicsTestWorld scene;
    SceneObject& box = scene.AddBox("Box", Vector3(0, 0.55f, 0));
    auto& probe = box.AddComponent<PhysicsProbe>();
    auto& body = *box.GetComponent<Rigidbody>();
    // Gravity would add speed on the way down; without it the impact speed is the one set below.
    body.useGravity = false;
    body.SetVelocity(Vector3(0, -1, 0));
    scene.Step(10);
    ASSERT_EQ(probe.Events("enter"), std::vector<std::string>{"Floor"});
    const PhysicsProbe::Record& enter = probe.records.front();
    // The floor's velocity minus the box's, measured before the solver stopped it.
    EXPECT_NEAR(enter.relativeVelocity.y, 1.0f, 0.01f);
    EXPECT_NEAR(enter.relativeVelocity.magnitude(), 1.0f, 0.01f);
}

// A rubber ball dropped on its world's floor, bouncing through material combination.
struct BallDrop {
    // Must stay the first member: ball and probe are references initialized from it, in
    // declaration order.
    PhysicsTestWorld scene;
    SceneObject& ball = scene.AddSphere("Ball", Vector3(0, 2, 0));
    PhysicsProbe& probe = ball.AddComponent<PhysicsProbe>();
    explicit BallDrop(const char* floorName) {
        scene.floor->SetName(floorName);
        ball.GetComponent<Collider>()->material = "Rubber";
    }
};

// Two worlds in one process (a twin run, a test beside a demo): each sees its
// own contacts only, and stepping them in turn gives each the run it has alone.
TEST(PhysicsWorldTests, TwoWorldsKeepTheirContactsApart) {
    PhysicMaterial::Register({"Rubber", 0.6f, 0.6f, 0.9f, PhysicMaterialCombine::Average,
                              PhysicMaterialCombine::Maximum});
    // The reference run: its heights and events are what each of the paired worlds has to repeat.
    BallDrop alone("Floor");
    std::vector<float> heights;
    for (int i = 0; i < 150; ++i) {
        alone.scene.Step(1);
        heights.push_back(alone.ball.transform().position().y);
    }
    // The first fall of 1.5 m takes about 0.55 s, or 28 steps, and a resting ball would sit at
    // 0.5. A height above 1 after step 75 can only come from a bounce.
    ASSERT_GT(*std::max_element(heights.begin() + 75, heights.end()), 1.0f) << "it bounced";
    BallDrop a("FloorA");
    BallDrop b("FloorB");
    for (int i = 0; i < 150; ++i) {
        a.scene.Step(1);
        b.scene.Step(1);
        // Compared exactly, not within a tolerance, so that the slightest influence of one world
        // on the other shows.
        EXPECT_EQ(a.ball.transform().position().y, heights[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(b.ball.transform().position().y, heights[static_cast<std::size_t>(i)]) << i;
    }
    const std::vector<std::string> events = alone.probe.Events();
    ASSERT_FALSE(events.empty());
    for (const auto& [drop, floor] : {std::pair<BallDrop*, std::string>{&a, "FloorA"},
                                      std::pair<BallDrop*, std::string>{&b, "FloorB"}}) {
        std::vector<std::string> expected;
        for (const std::string& event : events) {
            // Keeps the event type and swaps the name: "enter Floor" becomes "enter FloorA".
            expected.push_back(event.substr(0, event.find(' ')) + " " + floor);
        }
        EXPECT_EQ(drop->probe.Events(), expected);
    }
    // After equal runs each world should hold as many contacts as the lone one, so the two
    // together hold twice that.
    EXPECT_EQ(a.scene.physics().debugView().contacts + b.scene.physics().debugView().contacts,
              2 * alone.scene.physics().debugView().contacts);
}

TEST(PhysicsWorldTests, ContactBeginsStaysAndEndsOnce) {
    PhysicsTestWorld scene;
    // The box falls 0.1 m, about 7 steps, which leaves more than 20 of the first 30 for stay
    // notifications.
    SceneObject& box = scene.AddBox("Box", Vector3(0, 0.6f, 0));
    auto& probe = box.AddComponent<PhysicsProbe>();
    auto& floorProbe = scene.floor->AddComponent<PhysicsProbe>();
    scene.Step(30);
    box.GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 8, 0));
    // Thrown up at 8 m/s, the box is still in the air after these 0.2 s, so no second enter can
    // follow.
    scene.Step(10);
    EXPECT_THAT(probe.Events(), ElementsAre("enter Floor", "exit Floor"));
    EXPECT_THAT(floorProbe.Events(), ElementsAre("enter Box", "exit Box"));
    EXPECT_GT(probe.Events("stay").size(), 20u);
}

// Pairs that begin in one step join those already touching; each step's events come in the
// order of the colliders' ids, whatever order Bullet found them in.
TEST(PhysicsWorldTests, EventsComeInTheOrderOfTheCollidersIds) {
    PhysicsTestWorld scene;
    auto& floorProbe = scene.floor->AddComponent<PhysicsProbe>();
    scene.AddBox("Resting", Vector3(0, 0.5f, 0));
    scene.Step(2);
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        // A gets x = 5 and E gets -5, so creation order runs against position, and the spacing of
        // 2.5 keeps the unit boxes apart.
        const float x = static_cast<float>(name[0] - 'C') * -2.5f; // right to left
        scene.AddBox(name, Vector3(x, 0.5f, 3));
    }
    scene.Step(2);
    EXPECT_THAT(floorProbe.Events(), ElementsAre("enter Resting", "enter A", "enter B", "enter C",
                                                 "enter D", "enter E"));
    floorProbe.records.clear();
    scene.Step(1);
    std::vector<std::string> stays;
    for (const PhysicsProbe::Record& record : floorProbe.records) {
        stays.push_back(record.type + " " + record.other);
    }
    EXPECT_THAT(stays,
                ElementsAre("stay Resting", "stay A", "stay B", "stay C", "stay D", "stay E"));
}

// The root has a body but no collider; its only shape is the foot, whose underside starts at 1 -
// 0.5 - 0.1 = 0.4 above the floor. One landing must reach both probes, once each.
TEST(PhysicsWorldTests, ChildColliderReportsToItsObjectAndTheBodyObject) {
    PhysicsTestWorld scene;
    SceneObject& root = scene.scene().CreateObject("Root");
    root.transform().SetPosition(Vector3(0, 1, 0));
    root.AddComponent<Rigidbody>();
    auto& rootProbe = root.AddComponent<PhysicsProbe>();
    SceneObject& foot = scene.scene().CreateObject("Foot", &root.transform());
    foot.transform().SetLocalPosition(Vector3(0, -0.5f, 0));
    foot.AddComponent<BoxCollider>().size = Vector3(1, 0.2f, 1);
    auto& footProbe = foot.AddComponent<PhysicsProbe>();
    scene.Step(60);
    EXPECT_THAT(rootProbe.Events("enter"), ElementsAre("Floor"));
    EXPECT_THAT(footProbe.Events("enter"), ElementsAre("Floor"));
    EXPECT_EQ(foot.GetComponent<Collider>()->attachedRigidbody(), root.GetComponent<Rigidbody>());
}

TEST(PhysicsWorldTests, TriggerEnterAndLeaveInOrder) {
    PhysicsTestWorld scene(false);
    SceneObject& zoneA = scene.AddStaticBox("ZoneA", Vector3(2, 0, 0), Vector3::one());
    zoneA.GetComponent<Collider>()->isTrigger = true;
    SceneObject& zoneB = scene.AddStaticBox("ZoneB", Vector3(4, 0, 0), Vector3::one());
    zoneB.GetComponent<Collider>()->isTrigger = true;
    auto& zoneProbe = zoneA.AddComponent<PhysicsProbe>();
    SceneObject& ball = scene.AddSphere("Ball", Vector3(0, 0, 0), 0.25f);
    auto& probe = ball.AddComponent<PhysicsProbe>();
    auto& body = *ball.GetComponent<Rigidbody>();
    body.useGravity = false;
    body.SetVelocity(Vector3(5, 0, 0));
    // At 0.1 a step the ball ends at x = 6, past both zones. It leaves ZoneA with its centre at
    // 2.75 and meets ZoneB at 3.25, so the exit comes before the next enter.
    scene.Step(60);
    EXPECT_THAT(probe.Events(), ElementsAre("triggerEnter ZoneA", "triggerExit ZoneA",
                                            "triggerEnter ZoneB", "triggerExit ZoneB"));
    EXPECT_THAT(zoneProbe.Events(), ElementsAre("triggerEnter Ball", "triggerExit Ball"));
    EXPECT_NEAR(body.velocity().x, 5.0f, 1e-5f); // triggers never push
}

TEST(PhysicsWorldTests, StaticTriggerIgnoresStaticColliders) {
    PhysicsTestWorld scene;
    // The zone overlaps the top half metre of the floor, but neither of the two can move.
    SceneObject& zone = scene.AddStaticBox("Zone", Vector3(0, 0, 0), Vector3::one());
    zone.GetComponent<Collider>()->isTrigger = true;
    auto& probe = zone.AddComponent<PhysicsProbe>();
    scene.Step(3);
    EXPECT_TRUE(probe.records.empty());
}

// One way to take a touching box out of the world. The name becomes part of the test's name, so it
// must be unique and free of spaces and punctuation.
struct RemovalCase {
    const char* name;
    void (*remove)(SceneObject& box);
};

class RemovalWhileTouchingTests : public ::testing::TestWithParam<RemovalCase> {};

// The survivor hears the end at once; nothing reaches a destroyed component.
TEST_P(RemovalWhileTouchingTests, EndsTheContactForTheOtherSide) {
    PhysicsTestWorld scene;
    SceneObject& box = scene.AddBox("Box", Vector3(0, 0.5f, 0));
    auto& floorProbe = scene.floor->AddComponent<PhysicsProbe>();
    box.AddComponent<PhysicsProbe>();
    // The box is both in contact with the floor and inside this zone, so one removal must end a
    // contact and a trigger pair together.
    SceneObject& zone = scene.AddStaticBox("Zone", Vector3(0, 0.5f, 0), Vector3(2, 2, 2));
    zone.GetComponent<Collider>()->isTrigger = true;
    auto& zoneProbe = zone.AddComponent<PhysicsProbe>();
    scene.Step(3);
    ASSERT_THAT(floorProbe.Events(), ElementsAre("enter Box"));
    GetParam().remove(box);
    // Further steps must neither repeat the ending nor bring the pair back, whichever way the box
    // was removed.
    scene.Step(3);
    EXPECT_THAT(floorProbe.Events(), ElementsAre("enter Box", "exit Box"));
    EXPECT_THAT(zoneProbe.Events(), ElementsAre("triggerEnter Box", "triggerExit Box"));
    EXPECT_EQ(scene.physics().debugView().contacts, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, RemovalWhileTouchingTests,
                         ::testing::Values(RemovalCase{"DisableCollider",
                                                       [](SceneObject& b) {
                                                           b.GetComponent<Collider>()->SetEnabled(
                                                               false);
                                                       }},
                                           RemovalCase{"Deactivate",
                                                       [](SceneObject& b) {
                                                           b.SetActive(false);
                                                       }},
                                           RemovalCase{"Destroy",
                                                       [](SceneObject& b) {
                                                           Destroy(b);
                                                       }},
                                           RemovalCase{"DestroyImmediate",
                                                       [](SceneObject& b) {
                                                           DestroyImmediate(b);
                                                       }}),
                         [](const auto& test) { return std::string(test.param.name); });

struct DisableOneCase {
    const char* name;
    bool compoundChild; // one of two colliders of a body, else a box with its own body
};

class DisableOneColliderTests : public ::testing::TestWithParam<DisableOneCase> {};

// Among neighbours resting on the floor, one collider is disabled and enabled
// again within a frame: only its own contact ends, and queries in that frame
// see each change.
TEST_P(DisableOneColliderTests, OnlyItsContactEndsAndQueriesSeeItAtOnce) {
    PhysicsTestWorld scene;
    auto& floorProbe = scene.floor->AddComponent<PhysicsProbe>();
    // Left and Right stand clear of the target; their records show whether disabling it disturbs
    // contacts it has no part in.
    auto& left = scene.AddBox("Left", Vector3(-3, 0.5f, 0)).AddComponent<PhysicsProbe>();
    auto& right = scene.AddBox("Right", Vector3(3, 0.5f, 0)).AddComponent<PhysicsProbe>();
    Collider* target = nullptr;
    Collider* kept = nullptr;
    if (GetParam().compoundChild) {
        SceneObject& root = scene.scene().CreateObject("Root");
        root.transform().SetPosition(Vector3(0, 0.5f, 0));
        root.AddComponent<Rigidbody>();
        for (float x : {-0.5f, 0.5f}) {
            // The part at x = -0.5 is the target, the same place as in the other case, so the
            // checks below serve both.
            SceneObject& part =
                scene.scene().CreateObject(x < 0 ? "Target" : "Kept", &root.transform());
            part.transform().SetLocalPosition(Vector3(x, 0, 0));
            (x < 0 ? target : kept) = &part.AddComponent<BoxCollider>();
        }
    } else {
        target = scene.AddBox("Target", Vector3(-0.5f, 0.5f, 0)).GetComponent<Collider>();
    }
    scene.Step(5);
    const int contacts = scene.physics().debugView().contacts;
    // Gives the first collider met straight below y = 3, or null for a miss.
    const auto hitBelow = [](float x) {
        RaycastHit hit;
        return Physics::Raycast(Vector3(x, 3, 0), Vector3(0, -1, 0), hit) ? hit.collider : nullptr;
    };
    const Collider* floor = scene.floor->GetComponent<Collider>();
    ASSERT_EQ(hitBelow(-0.5f), target);

    target->SetEnabled(false);
    EXPECT_EQ(hitBelow(-0.5f), floor);
    // The sphere reaches down to 0.2 - 0.25 = -0.05 and so touches the floor, while the kept box
    // begins 0.5 away and stays out of it.
    EXPECT_THAT(Physics::OverlapSphere(Vector3(-0.5f, 0.2f, 0), 0.25f), ElementsAre(floor));
    // Checked before any step. When the target has its own body, three resting boxes give 3
    // contacts, and 2 once it is off.
    EXPECT_EQ(scene.physics().debugView().contacts, contacts - 1);
    if (kept) {
        EXPECT_EQ(hitBelow(0.5f), kept);
    }
    EXPECT_THAT(floorProbe.Events("exit"), ElementsAre("Target"));
    // Enabled and disabled again before a step, the target must not start a second contact: the
    // exit list below still has one entry.
    target->SetEnabled(true);
    EXPECT_EQ(hitBelow(-0.5f), target);
    target->SetEnabled(false);

    scene.Step(3);
    EXPECT_EQ(scene.physics().debugView().contacts, contacts - 1);
    EXPECT_THAT(floorProbe.Events("exit"), ElementsAre("Target"));
    // A rebuilt contact would show here as an exit and a second enter.
    EXPECT_THAT(left.Events(), ElementsAre("enter Floor"));
    EXPECT_THAT(right.Events(), ElementsAre("enter Floor"));
    EXPECT_EQ(hitBelow(-0.5f), floor);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DisableOneColliderTests,
                         ::testing::Values(DisableOneCase{"OwnBody", false},
                                           DisableOneCase{"CompoundChild", true}),
                         [](const auto& test) { return std::string(test.param.name); });

// A trigger that follows a body is no part of its shape or mass: disabling it
// leaves the body's joint anchored where it was, wherever the body has gone.
TEST(PhysicsWorldTests, DisablingABodysTriggerLeavesItsJointAnchored) {
    PhysicsTestWorld scene(false);
    SceneObject& bob = scene.AddBox("Bob", Vector3(1, 0, 0), Vector3(0.2f, 0.2f, 0.2f));
    bob.GetComponent<Rigidbody>()->useGravity = false;
    auto& joint = bob.AddComponent<ConfigurableJoint>();
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
    joint.anchor = Vector3(-1, 0, 0); // the world origin
    SceneObject& sensor = scene.scene().CreateObject("Sensor", &bob.transform());
    auto& trigger = sensor.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    scene.Step(1);
    // Moves the anchor point to 1.5 - 1 = 0.5. A joint anchored afresh when the trigger is
    // disabled would take that as its place; the check expects the origin.
    bob.transform().SetPosition(Vector3(1.5f, 0, 0));
    trigger.SetEnabled(false);
    EXPECT_TRUE(Approximately(joint.connectedAnchor, Vector3(), 1e-5f));
    scene.Step(50);
    // The distance is checked, not the position: the anchor is held at the origin, one metre from
    // the box's centre, whichever way the box has turned.
    EXPECT_NEAR(bob.transform().position().magnitude(), 1.0f, 0.02f) << "pulled back";
}

// Counts contacts in a place that outlives the component (it is destroyed).
class StayCounter : public Component {
    ENGINE_COMPONENT(StayCounter, Component)
public:
    // Static, so it keeps counting across objects and tests; a test has to compare against an
    // earlier reading, not zero.
    static inline int stays = 0;
    void OnCollisionStay(const Collision&) override { ++stays; }
};

const TypeInfo& StayCounter::StaticType() {
    static const TypeInfo& type = DefineComponent<StayCounter, Component>("StayCounter");
    return type;
}

TEST(PhysicsWorldTests, DestroyedObjectHearsNothing) {
    PhysicsTestWorld scene;
    SceneObject& box = scene.AddBox("Box", Vector3(0, 0.5f, 0));
    box.AddComponent<StayCounter>();
    scene.Step(3);
    const int before = StayCounter::stays;
    EXPECT_GT(before, 0);
    Destroy(box);
    // The box must be gone before this step reports contacts, or the count would rise by one more
    // stay.
    scene.Step(1);
    EXPECT_EQ(StayCounter::stays, before);
}

TEST(PhysicsWorldTests, DebugViewCounts) {
    PhysicsTestWorld scene;
    scene.AddBox("A", Vector3(0, 0.5f, 0));
    scene.AddBox("B", Vector3(3, 0.5f, 0));
    SceneObject& zone = scene.AddStaticBox("Zone", Vector3(3, 0.5f, 0), Vector3(2, 2, 2));
    zone.GetComponent<Collider>()->isTrigger = true;
    scene.Step(2);
    // The floor is the one static collider, as the zone is counted under triggers. The zone spans
    // x = 2 to 4, so it holds B and not A, and its overlap with the floor makes no pair because
    // both are static.
    const PhysicsDebugView view = scene.physics().debugView();
    EXPECT_EQ(view.bodies, 2);
    EXPECT_EQ(view.staticColliders, 1);
    EXPECT_EQ(view.triggers, 1);
    EXPECT_EQ(view.contacts, 2);
    EXPECT_EQ(view.triggerPairs, 1);
    EXPECT_EQ(view.constraints, 0);
}

TEST(PhysicsWorldTests, AutomaticSteppingOffStopsTheWorldUntilSimulate) {
    PhysicsTestWorld scene(false);
    SceneObject& ball = scene.AddSphere("Ball", Vector3());
    Physics::SetAutoSimulation(false);
    scene.Step(5);
    EXPECT_EQ(ball.transform().position(), Vector3());
    // One step of 0.1 s under gravity of 9.81 gives 0.981 m/s downwards.
    Physics::Simulate(0.1f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -0.981f, 1e-5f);
    EXPECT_THROW(Physics::Simulate(0.0f), std::invalid_argument);
}

TEST(PhysicsWorldTests, GravityReachesSleepingBodies) {
    PhysicsTestWorld scene(false);
    auto& body = *scene.AddSphere("Ball", Vector3()).GetComponent<Rigidbody>();
    // Asleep, the body would keep zero velocity; the change of gravity has to wake it, and one
    // step then gives 5 * 0.02 = 0.1.
    body.Sleep();
    Physics::SetGravity(Vector3(0, 5, 0));
    scene.Step(1);
    EXPECT_NEAR(body.velocity().y, 5.0f * 0.02f, 1e-6f);
}

// A box at rest 3.5 cm from a ball spinning in place: their bounding boxes
// overlap, but nothing touches, so the box sleeps; the ball rolled into it
// wakes it and pushes it.
TEST(PhysicsWorldTests, ABodyRestingBesideAMovingOneSleepsUntilItIsTouched) {
    PhysicsTestWorld scene;
    auto& box = *scene.AddBox("Box", Vector3(0, 0.5f, 0)).GetComponent<Rigidbody>();
    auto& ball = *scene.AddSphere("Ball", Vector3(1.035f, 0.5f, 0)).GetComponent<Rigidbody>();
    ball.SetAngularVelocity(Vector3(0, 5, 0));
    scene.Step(150);
    EXPECT_TRUE(box.IsSleeping());
    EXPECT_FALSE(ball.IsSleeping());
    // At 0.04 a step the ball closes the gap of 0.035 in its first step.
    ball.SetVelocity(Vector3(-2, 0, 0));
    scene.Step(10);
    EXPECT_FALSE(box.IsSleeping());
    EXPECT_LT(box.position().x, -0.05f);
}

TEST(PhysicsWorldTests, BodyAddedAndEnabledMidFrameJoinsAtOnce) {
    PhysicsTestWorld scene(false);
    SceneObject& ball = scene.AddSphere("Ball", Vector3());
    auto& body = *ball.GetComponent<Rigidbody>();
    // Without an enabled body the sphere's collider counts as static, so the object moves from one
    // count to the other and back; no step runs between.
    body.SetEnabled(false);
    EXPECT_EQ(scene.physics().debugView().bodies, 0);
    EXPECT_EQ(scene.physics().debugView().staticColliders, 1);
    body.SetEnabled(true);
    EXPECT_EQ(scene.physics().debugView().bodies, 1);
    EXPECT_EQ(scene.physics().debugView().staticColliders, 0);
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

// A stack asleep on a support that goes away falls, whether the support was a
// body or a static collider.
TEST(PhysicsWorldTests, BodiesAsleepOnASupportThatGoesAwayFall) {
    for (const bool supportMoves : {true, false}) {
        PhysicsTestWorld scene;
        SceneObject& support =
            supportMoves ? scene.AddBox("Support", Vector3(0, 0.5f, 0))
                         : scene.AddStaticBox("Ledge", Vector3(0, 1.5f, 0), Vector3::one());
        // Each support is a unit box, so Top rests one unit above its centre: 1.5 over Support at
        // 0.5, 2.5 over Ledge at 1.5.
        const float topY = supportMoves ? 1.5f : 2.5f;
        auto& top = *scene.AddBox("Top", Vector3(0, topY, 0)).GetComponent<Rigidbody>();
        // These 4 s give the stack time to fall asleep, which the test needs before it takes the
        // support away.
        scene.Step(200);
        ASSERT_TRUE(top.IsSleeping()) << supportMoves;
        scene.scene().Destroy(support);
        // 0.2 s of free fall is about 0.2 m, well past the 0.1 asked for below.
        scene.Step(10);
        EXPECT_FALSE(top.IsSleeping()) << supportMoves;
        EXPECT_LT(top.position().y, topY - 0.1f) << supportMoves;
    }
}

// Nothing rests on a trigger: one that goes away leaves what sleeps in it asleep.
TEST(PhysicsWorldTests, ATriggerThatGoesAwayLeavesWhatSleepsInItAsleep) {
    PhysicsTestWorld scene;
    auto& box = *scene.AddBox("Box", Vector3(0, 0.5f, 0)).GetComponent<Rigidbody>();
    SceneObject& zone = scene.AddStaticBox("Zone", Vector3(0, 0.5f, 0), Vector3(2, 2, 2));
    zone.GetComponent<Collider>()->isTrigger = true;
    scene.Step(200);
    ASSERT_TRUE(box.IsSleeping());
    // The zone encloses the sleeping box, so their trigger pair ends here; that must not wake the
    // box the way losing a support does.
    zone.GetComponent<Collider>()->SetEnabled(false);
    scene.Step(1);
    EXPECT_TRUE(box.IsSleeping());
}

} // namespace
} // namespace engine::testing
