/*
 * Checks how the skeleton component ties a character's puppet, unit and animator together. Each
 * test starts from a character spawned away from the origin and stepped a few times, then cuts off
 * a part, rebuilds, or asks which side a muscle belongs to.
 */
#include "sandbox/world/SkeletonPilkin.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/sandbox/world/CharacterFixture.h"

namespace sandbox::testing {
namespace {

class SkeletonPilkinTest : public CharacterFixture {
protected:
    // The x of 20 lets the death effect's place (beyond 19) be told from the world origin.
    SkeletonPilkinTest() : character(SpawnCharacter({20, 0, 0})) {
        skeleton = character.rig.root().GetComponent<SkeletonPilkin>();
        world.Step(5, kDt);
    }

    TestCharacter character;
    SkeletonPilkin* skeleton = nullptr;
};

TEST_F(SkeletonPilkinTest, LosingAPartKillsTheUnitWhereItsBodyIs) {
    // Cutting a lower arm is enough: the unit and the puppet must both be dead at once, before any
    // step. The effect is looked for only 27 steps later.
    character.puppet().DisconnectMuscleRecursive(engine::PuppetTestRig::MuscleIndex("LowerArm.L"));
    EXPECT_FALSE(character.unit->IsActive());
    EXPECT_EQ(character.puppet().state(), engine::PuppetState::Dead);
    world.Step(27, kDt);
    EXPECT_TRUE(character.effect->isPlaying());
    EXPECT_GT(character.effect->transform().position().x, 19.0f) << "not at the world origin";
}

TEST_F(SkeletonPilkinTest, RebuildPlaysMoveFromItsStartWithBothLegs) {
    auto controller = engine::RuntimeAnimatorController::Create("Test");
    // Starts at 0, so the 2 read after the rebuild can only have been set by OnRebuild.
    controller->AddFloat("Legs", 0);
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Idle");
    layer.AddState("Move");
    auto& animator = character.rig.root().AddComponent<engine::Animator>();
    animator.runtimeAnimatorController = controller;
    skeleton->animator = &animator;
    skeleton->leftLegRemoved = skeleton->rightLegRemoved = true;

    skeleton->OnRebuild();
    EXPECT_FLOAT_EQ(animator.GetFloat("Legs"), 2.0f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Move");
    // No step runs after the rebuild, so the time is exactly the start of the state.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(skeleton->leftLegRemoved);
    EXPECT_FALSE(skeleton->rightLegRemoved);
}

TEST_F(SkeletonPilkinTest, LegMusclesAreToldBySide) {
    // One joint a side is enough, and each is taken from the character's own body so that it
    // matches a muscle of the puppet.
    skeleton->leftLeg = {
        character.Body("Thigh.L").sceneObject().GetComponent<engine::ConfigurableJoint>()};
    skeleton->rightLeg = {
        character.Body("Shin.R").sceneObject().GetComponent<engine::ConfigurableJoint>()};
    const auto& muscles = character.puppet().muscles;
    const auto muscle = [&](const char* name) -> const engine::Muscle& {
        return muscles[static_cast<std::size_t>(engine::PuppetTestRig::MuscleIndex(name))];
    };
    // Starts false, so the left thigh must set it to true and the right shin must set it back.
    bool isLeft = false;
    EXPECT_TRUE(skeleton->IsLegMuscle(muscle("Thigh.L"), isLeft));
    EXPECT_TRUE(isLeft);
    EXPECT_TRUE(skeleton->IsLegMuscle(muscle("Shin.R"), isLeft));
    EXPECT_FALSE(isLeft);
    EXPECT_FALSE(skeleton->IsLegMuscle(muscle("Head"), isLeft));
    EXPECT_FALSE(skeleton->IsLegMuscle(muscle("Pelvis"), isLeft)) << "the root has no joint";
}

} // namespace
} // namespace sandbox::testing
