/*
 * Checks a component that raises an event when the player moves to another kind of input device. A
 * hub selects its mode from the pressed device when it processes, and the layout follows the hubs
 * it found below itself, whichever changed last. Touch is shown on the first frame, and repeating
 * the current device raises nothing. The tests drive hubs through Use and compare running totals
 * of the three events.
 */
#include "toolkit/character/LayoutSwitchUI.h"

#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

// A layout with two hubs below it, each with a keyboard, a gamepad and a touch device, and a
// third hub on an inactive object.
class LayoutSwitchUITest : public testing::CharacterFixture {
protected:
    LayoutSwitchUITest() {
        // Kept inactive while the hubs and event counters are added, so that the layout does not
        // start before they exist.
        root.SetActive(false);
        layoutSwitch = &root.AddComponent<LayoutSwitchUI>();
        touch.Watch(layoutSwitch->OnTouchscreenInput);
        keyboardMouse.Watch(layoutSwitch->OnKeyboardMouseInput);
        gamepad.Watch(layoutSwitch->OnGamepadInput);
        jump = &Hub("Jump", root);
        fire = &Hub("Fire", root);
        engine::SceneObject& hidden = world.scene().CreateObject("Hidden", &root.transform());
        // The hub below this object is still inactive when the root is switched on, and the layout
        // does not follow it.
        hidden.SetActive(false);
        unwatched = &Hub("Unwatched", hidden);
        root.SetActive(true);
    }

    // Devices that keep whatever value a test gives them.
    InputHubController& Hub(const char* name, engine::SceneObject& parent) {
        engine::SceneObject& object = world.scene().CreateObject(name, &parent.transform());
        auto& hub = object.AddComponent<InputHubController>();
        hub.Keyboard = &object.AddComponent<InputComponentController>();
        hub.Gamepad = &object.AddComponent<InputComponentController>();
        hub.Touchscreen = &object.AddComponent<InputComponentController>();
        return hub;
    }

    // Makes `hub` select `mode`: only that device is pressed when the hub processes.
    static void Use(InputHubController& hub, InputHubController::Mode mode) {
        // Sets all three devices each time, so a press left over from an earlier step cannot
        // compete with the new one.
        hub.Keyboard->VirtualInput->SetIsPressed(mode == InputHubController::Mode::Keyboard);
        hub.Gamepad->VirtualInput->SetIsPressed(mode == InputHubController::Mode::Gamepad);
        hub.Touchscreen->VirtualInput->SetIsPressed(mode == InputHubController::Mode::Touchscreen);
        hub.Process();
    }

    // In the order touch, keyboard and mouse, gamepad, which the expected counts in the test
    // follow.
    std::vector<int> Counts() const { return {touch.calls, keyboardMouse.calls, gamepad.calls}; }

    engine::SceneObject& root = world.scene().CreateObject("Layout");
    LayoutSwitchUI* layoutSwitch = nullptr;
    InputHubController* jump = nullptr;
    InputHubController* fire = nullptr;
    InputHubController* unwatched = nullptr;
    testing::EventCount touch, keyboardMouse, gamepad;
};

TEST_F(LayoutSwitchUITest, ShowsTouchFirstThenFollowsEachHubsDevice) {
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0})) << "nothing before the first run";
    Frame();
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(layoutSwitch->activeLayout(), "Touchscreen");
    // The counts add up from row to row. In the fourth row jump returns to touch while fire is
    // still on the keyboard, and the layout goes with jump, so touch rises from 1 to 2.
    const struct {
        InputHubController* hub;
        InputHubController::Mode mode;
        std::vector<int> counts;
        const char* layout;
    } steps[] = {
        {jump, InputHubController::Mode::Gamepad, {1, 0, 1}, "Gamepad"},
        {fire, InputHubController::Mode::Keyboard, {1, 1, 1}, "KeyboardMouse"},
        {fire, InputHubController::Mode::Keyboard, {1, 1, 1}, "KeyboardMouse"}, // no change
        {jump, InputHubController::Mode::Touchscreen, {2, 1, 1}, "Touchscreen"},
        {unwatched, InputHubController::Mode::Gamepad, {2, 1, 1}, "Touchscreen"},
    };
    for (const auto& step : steps) {
        Use(*step.hub, step.mode);
        // Proves that the hub itself changed. Without this, the unwatched row could pass just
        // because its hub had done nothing.
        EXPECT_EQ(step.hub->inputMode(), step.mode);
        EXPECT_EQ(Counts(), step.counts) << step.hub->name();
        EXPECT_EQ(layoutSwitch->activeLayout(), step.layout);
    }
}

} // namespace
} // namespace toolkit
