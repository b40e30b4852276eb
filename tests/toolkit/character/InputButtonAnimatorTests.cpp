/*
 * Checks that the hub's selected input drives the animator's IsPressed parameter, one world step
 * after each change.
 */
#include "toolkit/character/InputButtonAnimator.h"

#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

TEST(InputButtonAnimatorTest, IsPressedFollowsTheHubsSelectedInput) {
    RegisterToolkitTypes();
    engine::World world;
    engine::SceneObject& object = world.scene().CreateObject("Jump");
    auto& hub = object.AddComponent<InputHubController>();
    auto controller = engine::RuntimeAnimatorController::Create("Button");
    // The parameter has to exist in the controller under this exact name, since the test reads the
    // result back through it.
    controller->parameters.push_back({"IsPressed", engine::AnimatorParameterType::Bool});
    controller->layers.emplace_back().AddState("Idle");
    auto& animator = object.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController = controller;
    auto& drawer = object.AddComponent<InputButtonAnimator>();
    drawer.hub = &hub;
    world.Step(1, testing::kDt);
    // The drawer was given a hub but no animator; it finds the one on its own object.
    EXPECT_EQ(drawer.animator().get(), &animator);
    // Going down, up and down again makes a value that latches on the first press fail in the
    // second pass.
    for (const bool pressed : {true, false, true}) {
        hub.Input->SetIsPressed(pressed);
        world.Step(1, testing::kDt);
        EXPECT_EQ(animator.GetBool("IsPressed"), pressed);
    }
}

} // namespace
} // namespace toolkit
