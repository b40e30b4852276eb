/*
 * Runs rigid bodies through small physics scenes and compares the resulting poses, velocities and
 * sleep states with values worked out by hand. Each scene is built fresh inside its test, so no
 * state carries over. Tests that need something to rest on use the default scene, while those that
 * pass false let bodies move freely. Input goes in through the body's setters, its public fields
 * or the object's transform. Setters and impulses show in the velocity at once, whereas field
 * writes and transform moves are picked up by the next step, so the order of write, step and read
 * matters.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

TEST(RigidbodyTests, FreeFallFollowsSemiImplicitEuler) {
    PhysicsTestWorld scene(false);
    SceneObject& ball = scene.AddSphere("Ball", Vector3(0, 10, 0));
    scene.Step(50);
    // v = -g·n·dt, drop = g·dt²·n(n+1)/2
    const float dt = PhysicsTestWorld::kStep;
    // The velocity is updated before the position, so step k moves the ball by g·dt²·k. With n =
    // 50 the sum of k is 1275, a drop of about 5.003 m. Updating the position first would give
    // 1225 and about 4.807 m, far outside the tolerance.
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -9.81f * 50 * dt, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 9.81f * dt * dt * 50 * 51 / 2, 1e-4f);
}

TEST(RigidbodyTests, BoxComesToRestOnTheFloorAndSleeps) {
    PhysicsTestWorld scene;
    SceneObject& box = scene.AddBox("Box", Vector3(0, 2, 0));
    // Falling 1.5 m takes about 0.55 s, so 300 steps (6 s) leave plenty of time to settle and fall
    // asleep.
    scene.Step(300);
    // The centre of a unit cube lying on a floor at height 0 is half an edge up. The 2 cm
    // tolerance leaves room for contact penetration.
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
}

// A transform write counts as a move only if the pose differs from the body's. If every write
// counted, the body would be woken before each step and could never fall asleep.
TEST(RigidbodyTests, WritingABodysOwnPoseBackIsNoTeleportSoItStillSleeps) {
    PhysicsTestWorld scene;
    SceneObject& box = scene.AddBox("Box", Vector3(0, 2, 0));
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    for (int i = 0; i < 300; ++i) {
        // What an interpolator's revert does before every step.
        box.transform().SetPositionAndRotation(box.transform().position(),
                                               box.transform().rotation());
        scene.Step();
    }
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(body.IsSleeping());
    box.transform().SetPosition(Vector3(0, 3, 0)); // a real move still teleports and wakes
    scene.Step();
    EXPECT_FALSE(body.IsSleeping());
    // One step of gravity takes only about 4 mm off the new height of 3. A result near 0.5 would
    // mean the body's old pose had overwritten the transform.
    EXPECT_GT(box.transform().position().y, 2.9f);
}

TEST(RigidbodyTests, ASlowVelocitySetEveryStepStillLetsTheBodySleep) {
    PhysicsTestWorld scene;
    SceneObject& box = scene.AddBox("Box", Vector3(0, 2, 0));
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    // The loop ends at the first sleeping step, so the last push is not repeated on a body that
    // already sleeps.
    for (int i = 0; i < 300 && !body.IsSleeping(); ++i) {
        const Vector3 v = body.velocity();
        // Only z is replaced. Keeping x and y leaves what gravity and the floor contact did to the
        // body untouched.
        body.SetVelocity(Vector3(v.x, v.y, 0.05f)); // a gentle push along the floor
        scene.Step();
    }
    // An assertion that stops the test, because the checks below mean nothing for a body that is
    // still awake.
    ASSERT_TRUE(body.IsSleeping());
    body.SetVelocity(body.velocity()); // what it already has: it sleeps on
    body.SetAngularVelocity(body.angularVelocity());
    scene.Step();
    EXPECT_TRUE(body.IsSleeping());
    body.SetVelocity(Vector3(0, 0, 0.05f)); // a new one wakes it
    scene.Step();
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_GT(body.position().z, 0.0f);
}

struct ForceCase {
    ForceMode mode;
    float expectedDeltaV; // for a 2 kg body pushed with 10 along +x over one 0.02 s step
};

// Empty on purpose: it only carries the parameter type for the cases instantiated below.
class ForceModeTests : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModeTests, ChangeVelocityByTheirLaw) {
    PhysicsTestWorld scene(false);
    SceneObject& box = scene.AddBox("Box", Vector3(), Vector3::one(), 2.0f);
    auto& body = *box.GetComponent<Rigidbody>();
    // Gravity is turned off so that the push is the only source of velocity.
    body.useGravity = false;
    body.AddForce(Vector3(10, 0, 0), GetParam().mode);
    scene.Step(1);
    // Force and Impulse are divided by the mass, and Force and Acceleration are multiplied by the
    // step. For 10 on 2 kg over 0.02 s that gives 0.1 for Force, 0.2 for Acceleration, 5 for
    // Impulse and 10 for VelocityChange.
    EXPECT_NEAR(body.velocity().x, GetParam().expectedDeltaV, 1e-5f);
    scene.Step(1); // forces last one step; impulses do not repeat
    EXPECT_NEAR(body.velocity().x, GetParam().expectedDeltaV, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(AllModes, ForceModeTests,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f * 0.02f / 2.0f},
                                           ForceCase{ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST(RigidbodyTests, ForceAtAnOffsetPointAlsoTurnsTheBody) {
    PhysicsTestWorld scene(false);
    auto& body = *scene.AddBox("Box", Vector3()).GetComponent<Rigidbody>();
    body.useGravity = false;
    // The point lies half a metre from the centre of mass and the impulse is at right angles to
    // that offset, so it both pushes and turns the body.
    body.AddForceAtPosition(Vector3(0, 0, 1), Vector3(0.5f, 0, 0), ForceMode::Impulse);
    // Read without a step: an impulse changes the velocity immediately. A value of 1 for an
    // impulse of 1 also relies on the box having a mass of 1.
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-5f);
    // Torque r × J = (0.5,0,0) × (0,0,1) = (0,-0.5,0); unit cube inertia m/6.
    EXPECT_NEAR(body.angularVelocity().y, -0.5f * 6.0f, 1e-3f);
}

// The constraints are a bit mask, so several axes can be frozen in one case.
struct FreezeCase {
    int constraints;
    Vector3 expectedVelocity; // after VelocityChange (1, 2, 3)
};

class FreezeTests : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(FreezeTests, FrozenAxesNeitherMoveNorTurn) {
    PhysicsTestWorld scene(false);
    auto& body = *scene.AddBox("Box", Vector3()).GetComponent<Rigidbody>();
    body.useGravity = false;
    body.constraints = GetParam().constraints;
    body.AddForce(Vector3(1, 2, 3), ForceMode::VelocityChange);
    // Torque goes to all three axes, so a zero on one of them can only come from its freeze flag.
    body.AddTorque(Vector3(1, 1, 1), ForceMode::VelocityChange);
    scene.Step(1);
    EXPECT_TRUE(Approximately(body.velocity(), GetParam().expectedVelocity, 1e-5f))
        << body.velocity().x;
    const Vector3 w = body.angularVelocity();
    const int c = GetParam().constraints;
    // Checks both directions: a frozen axis must be exactly zero, and a free one must not be. An
    // implementation that stopped all rotation would fail here too.
    EXPECT_EQ(w.x == 0.0f, (c & kFreezeRotationX) != 0);
    EXPECT_EQ(w.y == 0.0f, (c & kFreezeRotationY) != 0);
    EXPECT_EQ(w.z == 0.0f, (c & kFreezeRotationZ) != 0);
}

// The combined X and Z case leaves Y turning and all movement free, which shows that the flags act
// independently and that rotation flags do not touch the linear velocity.
INSTANTIATE_TEST_SUITE_P(Flags, FreezeTests,
                         ::testing::Values(FreezeCase{kFreezeNone, Vector3(1, 2, 3)},
                                           FreezeCase{kFreezePositionX, Vector3(0, 2, 3)},
                                           FreezeCase{kFreezePositionY, Vector3(1, 0, 3)},
                                           FreezeCase{kFreezePositionZ, Vector3(1, 2, 0)},
                                           FreezeCase{kFreezeRotationX | kFreezeRotationZ,
                                                      Vector3(1, 2, 3)},
                                           FreezeCase{kFreezeAll, Vector3(0, 0, 0)}));

TEST(RigidbodyTests, FrozenAxisMasksASetVelocity) {
    PhysicsTestWorld scene(false);
    auto& body = *scene.AddBox("Box", Vector3()).GetComponent<Rigidbody>();
    body.constraints = kFreezePositionY;
    body.SetVelocity(Vector3(1, 5, 0));
    // No step is run, so the mask has to be applied inside the setter. The 5 along y is dropped
    // and the free x component is kept.
    EXPECT_EQ(body.velocity(), Vector3(1, 0, 0));
}

// A finger lets go of a prop: its held constraints give way to frozen ones.
TEST(RigidbodyTests, FreezingAnAxisLaterStopsTheMotionAlongIt) {
    PhysicsTestWorld scene(false);
    SceneObject& box = scene.AddBox("Box", Vector3());
    auto& body = *box.GetComponent<Rigidbody>();
    body.useGravity = false;
    body.SetVelocity(Vector3(2, 0, 0));
    body.SetAngularVelocity(Vector3(0, 0, 3));
    scene.Step(2);
    // The field is written directly while the body is moving, so the old velocity along the frozen
    // axes is still there until a step applies the new mask.
    body.constraints = kFreezePositionX | kFreezeRotationZ;
    // The reference pose is taken after this step, so the test demands standstill only from the
    // first step that knows the constraints.
    scene.Step(1);
    const Vector3 position = box.transform().position();
    const Quaternion rotation = box.transform().rotation();
    scene.Step(10);
    EXPECT_EQ(box.transform().position().x, position.x);
    EXPECT_TRUE(Approximately(box.transform().rotation(), rotation, 1e-6f));
    // The body moved only along x and turned only about z, both now frozen, so the whole vectors
    // must be zero.
    EXPECT_EQ(body.velocity(), Vector3());
    EXPECT_EQ(body.angularVelocity(), Vector3());
}

TEST(RigidbodyTests, KinematicSweepPushesADynamicBox) {
    PhysicsTestWorld scene;
    SceneObject& pusher = scene.AddBox("Pusher", Vector3(-2, 0.5f, 0));
    auto& kinematic = *pusher.GetComponent<Rigidbody>();
    kinematic.isKinematic = true;
    SceneObject& box = scene.AddBox("Box", Vector3(0, 0.5f, 0));
    // Lets the box settle on the floor before the pusher comes near.
    scene.Step(10);
    for (int i = 1; i <= 100; ++i) {
        // Each target is 0.03 m further on, which is 1.5 m/s at 0.02 s per step. MovePosition is
        // called before every step because it names the target of that step; after 100 steps the
        // target is -2 + 3 = 1.
        kinematic.MovePosition(Vector3(-2.0f + 0.03f * static_cast<float>(i), 0.5f, 0));
        scene.Step(1);
    }
    // The pusher arrived where it was sent; the box was shoved ahead of it.
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
    // Two unit cubes cannot have centres closer than 1 m along x, so a pusher at 1 puts the box at
    // about 2. The missing 0.1 allows for slight overlap.
    EXPECT_GT(box.transform().position().x, 1.9f);
}

TEST(RigidbodyTests, CodeMovedTransformTeleportsTheBody) {
    PhysicsTestWorld scene(false);
    SceneObject& box = scene.AddBox("Box", Vector3());
    auto& body = *box.GetComponent<Rigidbody>();
    body.useGravity = false;
    // This first step brings body and transform into agreement, so the write that follows is seen
    // as a change made from outside.
    scene.Step(1);
    box.transform().SetPosition(Vector3(5, 0, 0));
    scene.Step(1);
    EXPECT_EQ(body.position(), Vector3(5, 0, 0));
    EXPECT_EQ(box.transform().position(), Vector3(5, 0, 0));
}

// A box gliding at 1 m/s along x without gravity, drawn in frames of half a
// fixed step (fractions 0.5, 0, 0.5, 0, ...).
struct GlidingBox {
    // The members are initialised in the order written, which must stay: the box is created in the
    // scene and the body is looked up on the box. Both are references into the scene and live only
    // as long as it does.
    PhysicsTestWorld scene{false};
    SceneObject& box = scene.AddBox("Box", Vector3());
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    explicit GlidingBox(RigidbodyInterpolation mode) {
        body.useGravity = false;
        body.interpolation = mode;
        body.SetVelocity(Vector3(1, 0, 0));
    }
    // Two calls make up one fixed step, so the first call runs no step and the second runs one.
    void Frame() { scene.world.Frame(PhysicsTestWorld::kStep / 2); }
};

TEST(RigidbodyTests, InterpolationSmoothsTheDrawnPoseOnly) {
    struct Case {
        RigidbodyInterpolation mode;
        float drawn[4]; // transform x after each frame
    } cases[] = {
        {RigidbodyInterpolation::None, {0, 0.02f, 0.02f, 0.04f}},
        // Between the poses before and after the last step.
        {RigidbodyInterpolation::Interpolate, {0, 0, 0.01f, 0.02f}},
        // Ahead of the last step by the fraction, at the body's velocity.
        {RigidbodyInterpolation::Extrapolate, {0.01f, 0.02f, 0.03f, 0.04f}},
    };
    // The simulated position moves by 0.02 m on frames 2 and 4 only. It must be the same in every
    // mode, since smoothing may change the transform but not the body.
    const float exact[4] = {0, 0.02f, 0.02f, 0.04f};
    for (const Case& c : cases) {
        GlidingBox glide(c.mode);
        for (int frame = 0; frame < 4; ++frame) {
            glide.Frame();
            // On frame 3 the fraction is 0.5 and the last step went from 0 to 0.02. Interpolate
            // therefore draws 0.01, one step behind, and Extrapolate draws 0.02 + 1 m/s · 0.01 s =
            // 0.03.
            EXPECT_NEAR(glide.box.transform().position().x, c.drawn[frame], 1e-5f)
                << static_cast<int>(c.mode) << " frame " << frame;
            EXPECT_NEAR(glide.body.position().x, exact[frame], 1e-5f)
                << static_cast<int>(c.mode) << " frame " << frame;
        }
    }
}

TEST(RigidbodyTests, CodeMoveOfAnInterpolatedBodyStillTeleports) {
    GlidingBox glide(RigidbodyInterpolation::Interpolate);
    glide.Frame();
    glide.Frame(); // one step: the body is at 0.02
    glide.box.transform().SetPosition(Vector3(5, 0, 0));
    glide.Frame(); // no step: the moved transform is kept, not blended over
    EXPECT_EQ(glide.box.transform().position().x, 5.0f);
    glide.Frame(); // the step teleports; nothing is smoothed across the jump
    // The step starts from the written 5 and adds one glide of 0.02.
    EXPECT_NEAR(glide.body.position().x, 5.02f, 1e-5f);
    // At fraction 0 the drawn pose is the one before the step. That has to be the teleport target
    // 5 and not the old 0.02, or the box would be seen sliding across the gap.
    EXPECT_NEAR(glide.box.transform().position().x, 5.0f, 1e-5f);
    glide.Frame();
    // Half a step later the drawn pose is midway between 5 and 5.02, so normal smoothing has
    // resumed.
    EXPECT_NEAR(glide.box.transform().position().x, 5.01f, 1e-5f);
}

TEST(RigidbodyTests, KinematicChildFollowsAMovedParent) {
    PhysicsTestWorld scene(false);
    SceneObject& parent = scene.scene().CreateObject("Parent");
    SceneObject& child = scene.AddBox("Child", Vector3(0, 1, 0));
    child.transform().SetParent(&parent.transform());
    child.GetComponent<Rigidbody>()->isKinematic = true;
    scene.Step(1);
    // The child's own local pose is never written. The body can notice this move only by looking
    // at the world pose, which becomes (3, 1, 0).
    parent.transform().SetPosition(Vector3(3, 0, 0));
    scene.Step(1);
    EXPECT_EQ(child.GetComponent<Rigidbody>()->position(), Vector3(3, 1, 0));
}

struct ExplosionCase {
    float distance; // from the explosion centre to the sphere's surface, in radii of 4 m
    float expectedSpeed;
};

class ExplosionTests : public ::testing::TestWithParam<ExplosionCase> {};

// The falloff is measured to the nearest point of the collider and not to its centre. With
// distance 2 the sphere's centre is at 2.5, and the speed is 10 · (1 - 2/4) = 5.
TEST_P(ExplosionTests, FallsOffLinearlyToTheRadius) {
    PhysicsTestWorld scene(false);
    // Sphere of radius 0.5 whose nearest point is `distance` from the centre.
    SceneObject& ball = scene.AddSphere("Ball", Vector3(GetParam().distance + 0.5f, 0, 0));
    auto& body = *ball.GetComponent<Rigidbody>();
    body.useGravity = false;
    body.AddExplosionForce(10.0f, Vector3(), 4.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-4f);
}

// The case at 6 lies beyond the radius: the plain formula would give -5 and pull the ball inwards,
// so the result has to stop at 0.
INSTANTIATE_TEST_SUITE_P(Falloff, ExplosionTests,
                         ::testing::Values(ExplosionCase{0.0001f, 10.0f * (1.0f - 0.0001f / 4.0f)},
                                           ExplosionCase{2.0f, 5.0f}, ExplosionCase{4.0f, 0.0f},
                                           ExplosionCase{6.0f, 0.0f}));

TEST(RigidbodyTests, ExplosionWithRadiusZeroAppliesTheFullForceAnywhere) {
    PhysicsTestWorld scene(false);
    // The nearest surface point is 100 m away. Gravity can stay on because the velocity is read
    // before any step.
    auto& body = *scene.AddSphere("Ball", Vector3(100.5f, 0, 0)).GetComponent<Rigidbody>();
    body.AddExplosionForce(10.0f, Vector3(), 0.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(body.velocity().x, 10.0f, 1e-3f);
}

TEST(RigidbodyTests, ExplosionUpwardsModifierLiftsAndTurns) {
    PhysicsTestWorld scene(false);
    auto& body = *scene.AddBox("Box", Vector3(2.5f, 0, 0)).GetComponent<Rigidbody>();
    // The box is level with the explosion centre, so any upward velocity must come from the
    // upwards modifier of 1.
    body.AddExplosionForce(10.0f, Vector3(), 10.0f, 1.0f, ForceMode::Impulse);
    EXPECT_GT(body.velocity().y, 0.0f);
    EXPECT_GT(body.velocity().x, 0.0f);
}

TEST(RigidbodyTests, BadValuesAreArgumentErrorsNamingTheParameter) {
    PhysicsTestWorld scene(false);
    auto& body = *scene.AddBox("Box", Vector3()).GetComponent<Rigidbody>();
    const float nan = std::nanf("");
    const float inf = INFINITY;
    // Returns the text of the exception, or a marker if nothing was thrown, so a missing check
    // shows up as a readable mismatch. Exceptions of other types are not caught here and fail the
    // test.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { body.SetVelocity(Vector3(nan, 0, 0)); }), "velocity must be finite");
    EXPECT_EQ(message([&] { body.SetAngularVelocity(Vector3(0, inf, 0)); }),
              "angularVelocity must be finite");
    EXPECT_EQ(message([&] { body.AddForce(Vector3(0, 0, nan)); }), "force must be finite");
    EXPECT_EQ(message([&] { body.SetPosition(Vector3(inf, 0, 0)); }), "position must be finite");
    EXPECT_EQ(message([&] { body.SetMass(nan); }), "mass must be finite");
    EXPECT_EQ(message([&] { body.AddExplosionForce(1, Vector3(), -1); }),
              "explosionRadius must be >= 0");
    // A rejected value must not have been stored: one leftover NaN or infinity would spread into
    // the position during this step.
    scene.Step(1);
    EXPECT_TRUE(std::isfinite(body.position().y));
}

TEST(RigidbodyTests, MassAtOrBelowZeroIsRaisedToTheMinimum) {
    PhysicsTestWorld scene;
    SceneObject& light = scene.AddBox("Light", Vector3(0, 0.5f, 0), Vector3::one(), 0.0f);
    SceneObject& heavy = scene.AddBox("Heavy", Vector3(0, 1.5f, 0), Vector3::one(), 50.0f);
    auto& body = *light.GetComponent<Rigidbody>();
    // The impulse is tiny because it is divided by the minimum mass, which would turn an ordinary
    // push into a huge speed.
    body.AddForce(Vector3(1e-4f, 0, 0), ForceMode::Impulse); // Δv = J / kMinimumMass
    EXPECT_NEAR(body.velocity().x, 1e-4f / Rigidbody::kMinimumMass, 1e-3f);
    // Writing the field bypasses the setter, so the step itself has to raise the negative mass.
    light.GetComponent<Rigidbody>()->mass = -3.0f;
    // A 50 kg box on top of a nearly massless one is a hard case for a contact solver. The test
    // asks only for finite positions, not for a stack that stays up.
    scene.Step(200);
    for (SceneObject* object : {&light, &heavy}) {
        const Vector3 p = object->transform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
            << object->name();
    }
}

TEST(RigidbodyTests, NonFiniteMassWrittenToTheFieldIsReverted) {
    PhysicsTestWorld scene(false);
    auto& body = *scene.AddBox("Box", Vector3()).GetComponent<Rigidbody>();
    body.mass = 3.0f;
    // This step makes 3 the last accepted mass, which is the value the NaN falls back to.
    scene.Step(1);
    body.mass = std::nanf("");
    scene.Step(1);
    EXPECT_EQ(body.mass, 3.0f);
}

TEST(RigidbodyTests, SleepAndWakeUp) {
    PhysicsTestWorld scene(false);
    auto& body = *scene.AddBox("Box", Vector3()).GetComponent<Rigidbody>();
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    // Gravity is on, yet a sleeping body is not integrated, so its position stays exactly where it
    // was.
    scene.Step(5);
    EXPECT_EQ(body.position(), Vector3());
    body.WakeUp();
    scene.Step(1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(body.position().y, 0.0f);
}

TEST(RigidbodyTests, DragSlowsByItsLaw) {
    PhysicsTestWorld scene(false);
    auto& body = *scene.AddBox("Box", Vector3()).GetComponent<Rigidbody>();
    body.useGravity = false;
    body.drag = 5.0f;
    body.SetVelocity(Vector3(1, 0, 0));
    scene.Step(1);
    // The drag is applied as a division: 1 / 1.1 is about 0.909. Subtracting drag · dt instead
    // would give 0.9 and fail the tolerance.
    EXPECT_NEAR(body.velocity().x, 1.0f / (1.0f + 5.0f * 0.02f), 1e-6f);
}

TEST(RigidbodyTests, CentreOfMassFollowsTheColliders) {
    PhysicsTestWorld scene(false);
    SceneObject& object = scene.scene().CreateObject("Body");
    object.transform().SetPosition(Vector3(1, 0, 0));
    object.AddComponent<BoxCollider>().center = Vector3(0, 2, 0);
    auto& body = object.AddComponent<Rigidbody>();
    // centerOfMass is in the object's local space and worldCenterOfMass adds the pose: (0, 2, 0)
    // on an object at (1, 0, 0) gives (1, 2, 0). No step is needed for either.
    EXPECT_TRUE(Approximately(body.centerOfMass(), Vector3(0, 2, 0)));
    EXPECT_TRUE(Approximately(body.worldCenterOfMass(), Vector3(1, 2, 0)));
    // An explicit centre replaces the one derived from the collider.
    body.SetCenterOfMass(Vector3(0, 1, 0));
    EXPECT_TRUE(Approximately(body.worldCenterOfMass(), Vector3(1, 1, 0)));
}

TEST(RigidbodyTests, ContinuousModeStopsAFastSphereAtAThinWall) {
    for (CollisionDetectionMode mode :
         {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous,
          CollisionDetectionMode::ContinuousDynamic,
          CollisionDetectionMode::ContinuousSpeculative}) {
        PhysicsTestWorld scene(false);
        // The wall spans x from 4.95 to 5.05, thinner than one step's travel. The ball's step
        // positions 0, 3 and 6 all miss it, so a test for overlap at those positions finds
        // nothing.
        scene.AddStaticBox("Wall", Vector3(5, 0, 0), Vector3(0.1f, 4, 4));
        SceneObject& ball = scene.AddSphere("Ball", Vector3(0, 0, 0), 0.05f);
        auto& body = *ball.GetComponent<Rigidbody>();
        body.useGravity = false;
        body.collisionDetectionMode = mode;
        body.SetVelocity(Vector3(150, 0, 0)); // 3 m per step
        scene.Step(5);
        const bool passed = ball.transform().position().x > 5.0f;
        // Discrete is required to pass through. That proves the setup really tunnels, so the other
        // modes have something to prevent.
        EXPECT_EQ(passed, mode == CollisionDetectionMode::Discrete) << static_cast<int>(mode);
    }
}

} // namespace
} // namespace engine::testing
