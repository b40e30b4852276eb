/*
 * Drives ObjectController on a prop from the shared fixture through its actions: freezing,
 * flipping, deleting, damage, explosions, and following a finger. Simple actions are called and
 * read back at once, while motion, sleep and trigger exits need world steps between the call and
 * the check. Several tests set the body's state or the rest position by hand first, so that only
 * the behaviour in question can move the prop. The last tests cover a prop whose body has been
 * destroyed and the settings step that collects its parts.
 */
#include "sandbox/world/ObjectController.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "sandbox/world/IDemageble.h"
#include "tests/sandbox/world/PropWorldFixture.h"

namespace sandbox::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

class ObjectControllerTest : public PropWorldFixture {};

TEST_F(ObjectControllerTest, FreezeTwiceReturnsTrueThenFalseAndLeavesTheBodyFree) {
    TestProp prop = SpawnProp({0, 1, 0});
    EXPECT_TRUE(prop.controller->OnFreeze());
    EXPECT_TRUE(prop.body->isKinematic);
    EXPECT_FALSE(prop.body->useGravity);
    // OnFreeze is a toggle that returns the new state, so false here means the prop has just been
    // released.
    EXPECT_FALSE(prop.controller->OnFreeze());
    EXPECT_FALSE(prop.body->isKinematic);
    EXPECT_TRUE(prop.body->useGravity);
}

TEST_F(ObjectControllerTest, UnFreezeFromThePlacingFingerLeavesTheFlagAlone) {
    TestProp prop = SpawnProp({0, 1, 0});
    // Makes the body kinematic without going through OnFreeze, as during placing. UnFreeze must
    // free the body while `isFreez` stays false, or the next OnFreeze would toggle the wrong way.
    prop.body->isKinematic = true;
    prop.controller->UnFreeze();
    EXPECT_FALSE(prop.body->isKinematic);
    EXPECT_FALSE(prop.controller->isFreez);
}

// Euler angles in degrees before and after one flip.
struct FlipCase {
    Vector3 before;
    Vector3 after;
};

class ObjectControllerFlipTest : public ObjectControllerTest,
                                 public ::testing::WithParamInterface<FlipCase> {};

TEST_P(ObjectControllerFlipTest, FlipIsAHalfTurnAboutTheVerticalAxis) {
    TestProp prop = SpawnProp({0, 1, 0});
    prop.root->transform().SetEulerAngles(GetParam().before);
    prop.controller->Fleep();
    const Quaternion expected = Quaternion::Euler(GetParam().after);
    // Comparing rotations avoids trouble with wrapped angles: in the last case 200 + 180 = 380
    // degrees is the same turn as 20.
    EXPECT_LT(Quaternion::Angle(prop.root->transform().rotation(), expected), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Angles, ObjectControllerFlipTest,
                         ::testing::Values(FlipCase{{0, 90, 30}, {0, 270, 30}},
                                           FlipCase{{0, 0, 0}, {0, 180, 0}},
                                           FlipCase{{20, 200, 0}, {20, 20, 0}}));

TEST_F(ObjectControllerTest, FlipReportsTheEngineAnglesAndTwoFlipsGiveTheStartBack) {
    TestProp prop = SpawnProp({0, 1, 0});
    prop.root->transform().SetEulerAngles({0, 90, 30});
    prop.controller->Fleep();
    const Vector3 euler = prop.root->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0, 0.01f);
    EXPECT_NEAR(euler.y, 270, 0.01f);
    EXPECT_NEAR(euler.z, 30, 0.01f);
    prop.controller->Fleep();
    EXPECT_LT(Quaternion::Angle(prop.root->transform().rotation(), Quaternion::Euler(0, 90, 30)),
              0.01f);
}

TEST_F(ObjectControllerTest, DeleteRenumbersTheOthersAndRaisesOneUpdate) {
    ObjectDestroyer& first = Spawn("First");
    TestProp prop = SpawnProp({0, 1, 0});
    ObjectDestroyer& last = Spawn("Last");
    int updates = 0;
    // OnUpdate is shared by all tests and the callback captures a local, so it must be removed
    // again before `updates` goes out of scope. The address of the counter serves as the key for
    // both calls.
    SceneObjects::OnUpdate.Add(&updates, &updates, [&] { ++updates; });
    prop.controller->Delete();
    SceneObjects::OnUpdate.Remove(&updates, &updates);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(first.GetID(), 0);
    // The ids were 0, 1 and 2. Removing the middle one closes the gap, so the last moves from 2 to
    // 1.
    EXPECT_EQ(last.GetID(), 1);
    engine::Ref<engine::SceneObject> root(prop.root);
    world.Step(1, 0.02f);
    EXPECT_FALSE(root);
}

// Keeps the arguments of the last AddImpulse. Explosion is left empty because DoExplosion is
// expected to arrive through AddImpulse, with direction, force and seed in that order.
class RecordingUnderminer : public engine::Component, public IDemageble {
    ENGINE_COMPONENT(RecordingUnderminer, engine::Component)
public:
    void AddImpulse(Vector3 direction, float force, float randomSeed) override {
        lastDirection = direction;
        lastForce = force;
        lastSeed = randomSeed;
    }
    void Explosion(float, Vector3, float) override {}
    Vector3 lastDirection;
    float lastForce = 0;
    float lastSeed = 0;
};

const engine::TypeInfo& RecordingUnderminer::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<RecordingUnderminer, engine::Component>("RecordingUnderminer");
    return type;
}

TEST_F(ObjectControllerTest, ExplosionGoesToTheUnderminerOnlyWhenThereIsOne) {
    TestProp prop = SpawnProp({0, 1, 0});
    prop.controller->DoExplosion({0, 1, 0}, 50, 3); // nothing to hand it to
    EXPECT_FALSE(prop.body->isKinematic);

    auto& underminer = prop.root->AddComponent<RecordingUnderminer>();
    // The controller uses this field and does not look for the component itself here, so the link
    // is made by hand.
    prop.controller->_underminer = &underminer;
    prop.controller->DoExplosion({0, 1, 0}, 50, 3);
    EXPECT_EQ(underminer.lastDirection, Vector3(0, 1, 0));
    EXPECT_EQ(underminer.lastForce, 50);
    EXPECT_EQ(underminer.lastSeed, 3);
}

TEST_F(ObjectControllerTest, ShotAddsAThousandfoldImpulseAlongTheRayWhateverTheDamage) {
    for (float damage : {0.0f, 75.0f}) {
        // The height grows with the damage, which puts the second prop at y = 80, well clear of
        // the first at y = 5.
        TestProp prop = SpawnProp({0, 5 + damage, 0});
        // Without gravity the vertical speed stays at 0, and the shot is the only source of
        // motion.
        prop.body->useGravity = false;
        world.Step(1, 0.02f);
        engine::RaycastHit hit;
        prop.controller->ApplyDamage(damage, engine::Ray({-5, 5 + damage, 0}, {1, 0, 0}), hit);
        // The overload without a ray must add no push; if it did, the momentum below would not be
        // 1000.
        prop.controller->ApplyDamage(damage);
        // Speed times mass is the impulse received: a ray of length 1 gives 1000, for a damage of
        // 0 as well as 75.
        EXPECT_NEAR(prop.body->velocity().x * prop.body->mass, 1000.0f, 0.5f) << damage;
        EXPECT_NEAR(prop.body->velocity().y, 0.0f, 1e-3f);
    }
}

TEST_F(ObjectControllerTest, SpawnDepthDependsOnTheHeight) {
    TestProp prop = SpawnProp({0, 1, 0});
    // The limit itself belongs to the upper side: 1.8 gives depth 0 and 1.79 gives -2.8. NaN gives
    // 0, as it does when the low side is chosen by a "less than" comparison.
    const std::pair<float, float> cases[] = {{1.8f, 0.0f},
                                             {1.79f, -2.8f},
                                             {-40.0f, -2.8f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [y, z] : cases) {
        prop.controller->GetPositionZ(y);
        EXPECT_EQ(prop.controller->originalRigidbodyPos.z, z) << y;
    }
}

TEST_F(ObjectControllerTest, EnablingRemembersTheSpawnPoint) {
    TestProp prop = SpawnProp({3, 4, 0});
    EXPECT_EQ(prop.controller->originalRigidbodyPos, Vector3(3, 4, 0));
}

TEST_F(ObjectControllerTest, PlacedPropFollowsTheFingerClosely) {
    TestProp prop = SpawnProp({0, 1, 0});
    const float dt = 1.0f / 60.0f;
    Vector3 finger(0, 1, 0);
    for (int frame = 0; frame < 60; ++frame) { // the finger sweeps 3 m to the right and up
        finger =
            Vector3(0.05f * static_cast<float>(frame), 1 + 0.02f * static_cast<float>(frame), 0);
        // The target is renewed before each step, as a finger would do. The last moving frame is
        // 59, so the finger stops at x = 2.95, y = 2.18.
        prop.controller->MoveRB(finger);
        world.Step(1, dt);
    }
    // A third of a second at rest lets the prop make up its lag before the distance is measured.
    for (int frame = 0; frame < 20; ++frame) { // and rests
        prop.controller->MoveRB(finger);
        world.Step(1, dt);
    }
    EXPECT_LT(Vector3::Distance(prop.root->transform().position(), finger), 0.1f);
    EXPECT_NEAR(prop.root->transform().position().z, 0.0f, 0.05f);
}

TEST_F(ObjectControllerTest, APropOffItsPlaneEasesBackAndSleeps) {
    TestProp prop = SpawnProp({0, 0.5f, 0});
    // Lets the prop settle on the floor first, so that the knock starts from rest.
    world.Step(10, 0.02f);
    prop.body->SetPosition({0, 0.5f, -1.5f}); // knocked towards the camera
    world.Step(1, 0.02f);
    // The ease moves a tenth of the way in a 0.02 s step, as fast as the floor lets it.
    EXPECT_NEAR(prop.body->velocity().z, 1.5f * ObjectController::kReturnRate, 0.2f);
    // Six seconds, enough for the return and for the body to fall asleep afterwards.
    world.Step(300, 0.02f);
    // Near the plane the floor's friction outweighs the slowing pull.
    EXPECT_NEAR(prop.body->position().z, 0.0f, 0.03f);
    EXPECT_TRUE(prop.body->IsSleeping());
}

TEST_F(ObjectControllerTest, APropHeldOffItsPlaneByAWallStillSleeps) {
    TestProp prop = SpawnProp({0, 0.5f, -1});
    auto& wall = world.scene().CreateObject("Wall");
    wall.transform().SetPosition({0, 1, 0});
    wall.AddComponent<engine::BoxCollider>().size = {4, 2, 1}; // between the crate and its plane
    // Moves the rest plane to z = 0, inside the wall. The wall's near face is at z = -0.5, so the
    // prop can't get there and the pull towards the plane never reaches its goal.
    prop.controller->originalRigidbodyPos.z = 0;
    world.Step(300, 0.02f);
    EXPECT_NEAR(prop.body->position().z, -1.0f, 0.01f);
    // A pull that kept waking the body would fail here, although the position would still be
    // right.
    EXPECT_TRUE(prop.body->IsSleeping());
}

TEST_F(ObjectControllerTest, MoveStepsTowardsTheAxisKeepingZ) {
    TestProp prop = SpawnProp({0, 1, 2});
    // Kinematic, so that gravity has no part in the position and only Move changes it.
    prop.body->isKinematic = true;
    engine::Time::SetFixedDeltaTime(0.02f); // factor 0.2
    // A fifth of the way from (0, 1) to (5, 6): x = 0 + 5 * 0.2 = 1 and y = 1 + 5 * 0.2 = 2.
    prop.controller->Move({5, 6});
    const Vector3 stepped = prop.root->transform().position();
    EXPECT_NEAR(stepped.x, 1.0f, 1e-4f);
    EXPECT_NEAR(stepped.y, 2.0f, 1e-4f);
    EXPECT_EQ(stepped.z, 2.0f);
    // Ten times the step would make the factor 2 and carry the prop past its target. Limited to 1,
    // it lands exactly on it.
    engine::Time::SetFixedDeltaTime(0.2f); // factor limited to 1
    prop.controller->Move({5, 6});
    EXPECT_EQ(prop.root->transform().position(), Vector3(5, 6, 2));
}

TEST_F(ObjectControllerTest, TriggerBoxesTurnSolidOnceTheFirstOverlappingBodyLeaves) {
    TestProp prop = SpawnProp({0, 1, 0});
    // The prop has to hang still while the ball falls out of it; falling together, they might
    // never separate.
    prop.body->isKinematic = true;
    prop.controller->TransparentMode(true);
    auto& ball = world.scene().CreateObject("Ball");
    ball.transform().SetPosition({0, 1, 0});
    ball.AddComponent<engine::SphereCollider>().radius = 0.2f;
    ball.AddComponent<engine::Rigidbody>();
    engine::LogCapture log;
    // In 0.2 s the ball drops only about 0.2 m, so it still overlaps the box, which must not turn
    // solid yet.
    world.Step(10, 0.02f);
    EXPECT_TRUE(prop.controller->boxColliders[0]->isTrigger); // still inside
    world.Step(40, 0.02f);
    EXPECT_TRUE(log.Contains("Ball"));
    EXPECT_FALSE(prop.controller->boxColliders[0]->isTrigger);
}

TEST_F(ObjectControllerTest, WithoutItsBodyThePropSkipsTheBodyStepsAndKeepsItsFlag) {
    TestProp prop = SpawnProp({0, 1, 0});
    // Removes the body at once, so every call below meets a prop that has lost it. The freeze flag
    // must still toggle, and the calls that need a body must return without touching one.
    world.scene().DestroyImmediate(*prop.body);
    EXPECT_TRUE(prop.controller->OnFreeze());
    EXPECT_FALSE(prop.controller->OnFreeze());
    prop.controller->MoveRB({1, 1, 0});
    prop.controller->ApplyDamage(5, engine::Ray({0, 0, 0}, {1, 0, 0}), engine::RaycastHit());
    prop.controller->Fleep();
    prop.drag->Activate();
    EXPECT_TRUE(prop.drag->isMoveing);
    prop.drag->Deactivate();
    EXPECT_FALSE(prop.controller->kinematic());
}

TEST_F(ObjectControllerTest, SettingsStepStoresTheOwnTransformAndEveryBoxCollider) {
    TestProp prop = SpawnProp({0, 1, 0});
    // The spawned prop already has one box, so a count of 2 shows that the settings step gathers
    // them all again.
    prop.root->AddComponent<engine::BoxCollider>();
    prop.controller->RefreshSettings();
    EXPECT_EQ(prop.controller->_transform.get(), &prop.root->transform());
    EXPECT_EQ(prop.controller->boxColliders.size(), 2u);
}

} // namespace
} // namespace sandbox::testing
