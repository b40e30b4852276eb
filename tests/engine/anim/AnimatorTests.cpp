/*
 * Drives an Animator through a small hand-built controller and checks parameter access, damping,
 * clip sampling and state changes. The fixture wires a body, its arm bone, two clips and the
 * controller together, and each test then sets parameters or plays states. State and pose are
 * mostly read after World::Step has run frames, since that is where playback time advances and
 * transitions are taken. Expected poses follow from frames times step length, because the clip
 * keys are linear in time.
 */
#include "engine/anim/Animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

// A character with an "Arm" bone; a controller with one parameter of each
// kind and a layer of Idle (no clip), Wave (looping 1 s clip) and Jump (a
// 0.5 s clip that holds), with Idle -> Jump on the trigger and Jump -> Idle
// at its end.
class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        // The arm turns about Z by 90 degrees in one second, so its angle at t seconds is 90 * t;
        // 0.5 s gives 45.
        wave->AddRotationKey("Arm", 0.0f, Quaternion::identity())
            .AddRotationKey("Arm", 1.0f, Quaternion::Euler(0, 0, 90));
        // The empty path addresses the animator's own object, so this clip lifts the body by 4
        // units a second up to y = 2.
        jump->AddPositionKey("", 0.0f, Vector3::zero()).AddPositionKey("", 0.5f, Vector3(0, 2, 0));
        controller->AddFloat("Speed", 0.5f)
            .AddInt("Weapon", 2)
            .AddBool("Grounded", true)
            .AddTrigger("Jump");
        AnimatorControllerLayer& base = controller->AddLayer("Base");
        // No exit time is waited for here, so the trigger alone moves Idle on in the next frame.
        base.AddState("Idle").transitions.push_back(
            {"Jump", {{AnimatorConditionMode::If, "Jump", 0}}, false, 1.0f});
        base.AddState("Wave", wave);
        // With no conditions, reaching normalised time 1 is enough to leave.
        base.AddState("Jump", jump).transitions.push_back({"Idle", {}, true, 1.0f});
        animator.runtimeAnimatorController = controller;
    }
    float armAngle() const { return arm.localRotation().eulerAngles().z; }

    // Members are built in this order and destroyed in reverse, so the world exists before the
    // objects made in it and outlives the references to them.
    World world;
    SceneObject& body = world.scene().CreateObject("Body");
    // Parented to the body because clip paths such as "Arm" are looked up below the animator's
    // object.
    Transform& arm = world.scene().CreateObject("Arm", &body.transform()).transform();
    Animator& animator = body.AddComponent<Animator>();
    Ref<AnimationClip> wave = AnimationClip::Create("Wave");
    Ref<AnimationClip> jump = AnimationClip::Create("Jump", false);
    Ref<RuntimeAnimatorController> controller = RuntimeAnimatorController::Create("Character");
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndListTheirKinds) {
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator.GetInteger("Weapon"), 2);
    EXPECT_TRUE(animator.GetBool("Grounded"));
    // A trigger can be read as a bool; it is false until set.
    EXPECT_FALSE(animator.GetBool("Jump"));
    std::vector<std::pair<std::string, AnimatorParameterType>> listed;
    for (const auto& p : animator.parameters()) {
        listed.emplace_back(p.name, p.type);
    }
    EXPECT_THAT(listed, testing::ElementsAre(
                            std::pair{std::string("Speed"), AnimatorParameterType::Float},
                            std::pair{std::string("Weapon"), AnimatorParameterType::Int},
                            std::pair{std::string("Grounded"), AnimatorParameterType::Bool},
                            std::pair{std::string("Jump"), AnimatorParameterType::Trigger}));
    animator.SetFloat("Speed", 3.0f);
    animator.SetInteger("Weapon", 7);
    animator.SetBool("Grounded", false);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 3.0f);
    EXPECT_EQ(animator.GetInteger("Weapon"), 7);
    EXPECT_FALSE(animator.GetBool("Grounded"));
}

TEST_F(AnimatorTest, MisnamedOrMistypedParametersWarnAndChangeNothing) {
    LogCapture log;
    animator.SetFloat("Sped", 1.0f);
    // The parameter exists but is a Float, so this takes the second kind of warning and must leave
    // 0.5 in place.
    animator.SetBool("Speed", true);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_THAT(log.lines()[0], testing::HasSubstr("\"Sped\" does not exist"));
    EXPECT_THAT(log.lines()[1], testing::HasSubstr("\"Speed\" of \"Body\" has another kind"));
}

TEST_F(AnimatorTest, DampedFloatSmoothsTowardsTheTarget) {
    // One 0.02 s step with a 0.1 s damping time from 0 to 1 (critically damped spring).
    animator.SetFloat("Speed", 0.0f);
    // The expected value fits 1 - (1 + x) * e^-x with x = 2 * 0.02 / 0.1 = 0.4, which is about
    // 0.0616. No world step is needed, as the call advances by the time passed to it.
    animator.SetFloat("Speed", 1.0f, 0.1f, 0.02f);
    EXPECT_NEAR(animator.GetFloat("Speed"), 0.06157f, 1e-4f);
    float previous = animator.GetFloat("Speed");
    // With the first call this makes 50 steps, 1 s in all or ten damping times, enough to settle
    // within 0.001.
    for (int i = 0; i < 49; ++i) {
        animator.SetFloat("Speed", 1.0f, 0.1f, 0.02f);
        const float now = animator.GetFloat("Speed");
        ASSERT_GE(now, previous);
        ASSERT_LE(now, 1.0f) << "no overshoot";
        previous = now;
    }
    EXPECT_NEAR(previous, 1.0f, 1e-3f);
    // No damping time sets the value at once.
    animator.SetFloat("Speed", -2.0f, 0.0f, 0.02f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), -2.0f);
}

TEST_F(AnimatorTest, PlayPosesTheBonesFromTheClipEachFrame) {
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    animator.Play("Wave", 0, 0.0f);
    world.Step(25, 0.02f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Wave");
    EXPECT_NEAR(armAngle(), 45.0f, 1e-3f);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    world.Step(50, 0.02f); // 1.5 s: a looping clip wraps
    EXPECT_NEAR(armAngle(), 45.0f, 1e-3f);

    // Layer -1 finds the state without naming its layer. The zero-length step that follows poses
    // the bones without moving time on, so 0.25 * 90 = 22.5.
    animator.Play("Wave", -1, 0.25f);
    world.Step(1, 0.0f);
    EXPECT_NEAR(armAngle(), 22.5f, 1e-3f) << "played from a normalised time";
    animator.speed = 2.0f;
    // Five frames at double speed add 5 * 0.02 * 2 = 0.2 s to the 0.25 s start, and 0.45 * 90 =
    // 40.5.
    world.Step(5, 0.02f);
    EXPECT_NEAR(armAngle(), 40.5f, 1e-3f);
}

TEST_F(AnimatorTest, TriggersAndExitTimesMoveBetweenStates) {
    world.Step(3, 0.02f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    animator.SetTrigger("Jump");
    world.Step(1, 0.02f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Jump");
    EXPECT_FALSE(animator.GetBool("Jump")) << "the transition used the trigger up";
    // The frame that took the transition adds no time to the jump: 12 * 0.02 = 0.24 s of 0.5 s
    // gives y = 0.96, where 13 frames would give 1.04.
    world.Step(12, 0.02f);
    EXPECT_NEAR(body.transform().localPosition().y, 0.96f, 1e-3f);
    // 26 frames make 0.52 s, past the 0.5 s clip. Idle has no clip to write a pose, so y stays at
    // 2.
    world.Step(14, 0.02f); // past the end: back to Idle, the last pose held
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    EXPECT_NEAR(body.transform().localPosition().y, 2.0f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownStatesWarnAndDisabledAnimatorsHold) {
    LogCapture log;
    animator.Play("Swim");
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(animator.GetCurrentStateName(3), "") << "no such layer";

    animator.Play("Wave");
    animator.SetEnabled(false);
    // Time must not build up while disabled: the ten frames after enabling give 0.2 * 90 = 18
    // degrees, where counting these too would give 36.
    world.Step(10, 0.02f);
    EXPECT_NEAR(armAngle(), 0.0f, 1e-3f);
    animator.SetEnabled(true);
    world.Step(10, 0.02f);
    EXPECT_NEAR(armAngle(), 18.0f, 1e-3f);
}

} // namespace
} // namespace engine
