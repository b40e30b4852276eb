/*
 * Checks the last stage between the devices and the avatar: the post-processor runs its hub, takes
 * the selected input, limits its magnitude if asked and feeds it to the avatar's input of a given
 * name. Two tests inject a real key and run frames to see presses and releases arrive. Others put
 * a value straight on the hub and run a single step by hand. Disabling the component has to undo
 * what it fed, or the avatar would go on acting on a stale input.
 */
#include "toolkit/character/InputPostprocessController.h"

#include "engine/input/Input.h"
#include "tests/toolkit/character/CameraRigFixture.h"
#include "toolkit/character/MechanicalButtonController.h"

namespace toolkit {
namespace {

// A hub with one keyboard controller under the rig's layout parent, feeding "Jump".
class InputPostprocessControllerTest : public testing::CameraRigFixture {
protected:
    InputPostprocessControllerTest() {
        // Throttle is added before StartRig so that it is already among the avatar's inputs when
        // the rig starts. Its Axis type gives the tests a scalar input beside Jump and Movement.
        hero->Inputs.push_back(InputEntry{"Throttle"});
        hero->Inputs.back().value->Type = InputType::Axis;
        StartRig();
        engine::SceneObject& hubObject =
            world.scene().CreateObject("JumpHub", &layoutParent->transform());
        // Held inactive until the hub, its keyboard and the input name are set, so the components
        // start fully wired.
        hubObject.SetActive(false);
        hub = &hubObject.AddComponent<InputHubController>();
        keyboard = &hubObject.AddComponent<MechanicalButtonController>();
        keyboard->Name = "Space";
        hub->Keyboard = keyboard;
        post = &hubObject.AddComponent<InputPostprocessController>();
        post->AvatarInputName = "Jump";
        hubObject.SetActive(true);
    }

    // Puts `value` on the hub's selected input and runs one step of the post-processor.
    void Pass(const char* inputName, bool normalize, const VirtualInputComponent& value) {
        post->AvatarInputName = inputName;
        post->NormalizeMagnitude = normalize;
        // Without a device to select, the hub keeps the Input assigned on the next line instead of
        // replacing it with the keyboard's.
        hub->Keyboard = nullptr;
        hub->Input = std::make_shared<VirtualInputComponent>(value);
        post->FixedUpdate();
    }

    InputHubController* hub = nullptr;
    MechanicalButtonController* keyboard = nullptr;
    InputPostprocessController* post = nullptr;
};

TEST_F(InputPostprocessControllerTest, FindsItsHubAndRigAndTurnsTouchMouseEmulationOff) {
    EXPECT_EQ(post->hub().get(), hub);
    EXPECT_EQ(post->playerCamera().get(), player);
    EXPECT_EQ(post->input().get(), hero);
    EXPECT_FALSE(engine::Input::simulateMouseWithTouches());
}

TEST_F(InputPostprocessControllerTest, APressReachesTheAvatarOnceAtTheNextStep) {
    testing::EventCount presses;
    presses.Watch(hero->Input("Jump").OnPress);
    world.input().InjectKey(engine::KeyCode::Space, true);
    Frame(3);
    // The key is down for three frames, yet OnPress fires once: a held key is fed as a state, not
    // as repeated presses.
    EXPECT_EQ(presses.calls, 1);
    EXPECT_TRUE(hero->Input("Jump").isPressed());
    EXPECT_EQ(hub->inputMode(), InputHubController::Mode::Keyboard);
}

TEST_F(InputPostprocessControllerTest, DisablingItReleasesWhatItFedOnce) {
    testing::EventCount releases;
    releases.Watch(hero->Input("Jump").OnRelease);
    world.input().InjectKey(engine::KeyCode::Space, true);
    Frame(3);
    ASSERT_TRUE(hero->Input("Jump").isPressed());
    // No frame runs before the checks, so the release comes from deactivation itself.
    post->sceneObject().SetActive(false);
    EXPECT_FALSE(hero->Input("Jump").isPressed()) << "the key is still held";
    EXPECT_EQ(releases.calls, 1);

    Pass("Throttle", true, [] {
        VirtualInputComponent value;
        value.Type = InputType::Axis;
        value.Axis = 0.7f;
        return value;
    }());
    // The object is already inactive, so OnDisable is called by hand. It has to clear the 0.7 axis
    // value as well as a pressed state.
    post->OnDisable();
    EXPECT_EQ(hero->Input("Throttle").Axis, 0.0f);
}

TEST_F(InputPostprocessControllerTest, MagnitudesAreClampedOnlyWhenAsked) {
    const struct {
        engine::Vector2 direction;
        bool normalize;
        // Direction (3, 4) has length 5 and is scaled to (3/5, 4/5). The length of (0.3, 0.4) is
        // 0.5, within the limit, so it passes unchanged and is not stretched to 1.
        engine::Vector2 passed;
    } directions[] = {{{3, 4}, true, {0.6f, 0.8f}},
                      {{3, 4}, false, {3, 4}},
                      {{0.3f, 0.4f}, true, {0.3f, 0.4f}},
                      {{0.3f, 0.4f}, false, {0.3f, 0.4f}}};
    for (const auto& c : directions) {
        VirtualInputComponent value;
        value.Direction = c.direction;
        Pass("Movement", c.normalize, value);
        EXPECT_NEAR((hero->Input("Movement").Direction - c.passed).magnitude(), 0.0f, 1e-6f);
    }
    for (const bool normalize : {true, false}) {
        VirtualInputComponent value;
        value.Axis = 1.5f;
        Pass("Throttle", normalize, value);
        // The same limit applies to a scalar: 1.5 becomes 1 when normalizing and passes as it is
        // otherwise.
        EXPECT_FLOAT_EQ(hero->Input("Throttle").Axis, normalize ? 1.0f : 1.5f);
    }
}

TEST_F(InputPostprocessControllerTest, WithoutAControllableAvatarOnlyTheHubRuns) {
    player->ControllableAvatar = nullptr;
    world.input().InjectKey(engine::KeyCode::Space, true);
    Frame();
    // The device's own input is pressed, which shows that the hub was still processed; the press
    // just has no avatar to go to.
    EXPECT_TRUE(keyboard->VirtualInput->isPressed());
    EXPECT_FALSE(hero->Input("Jump").isPressed());
}

} // namespace
} // namespace toolkit
