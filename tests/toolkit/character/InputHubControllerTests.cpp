/*
 * Checks how a hub picks one device's input out of several. Process is called by hand: an active
 * device of highest priority becomes the mode, its VirtualInput is shared as the hub's Input, and
 * the change event fires when the mode differs. With no device active, the earlier choice stands.
 */
#include "toolkit/character/InputHubController.h"

#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using Mode = InputHubController::Mode;

// A hub with two of its devices set, both idle at first; changes counts the mode events.
class InputHubControllerTest : public testing::CharacterFixture {
protected:
    InputHubControllerTest() {
        engine::SceneObject& object = world.scene().CreateObject("Hub");
        hub = &object.AddComponent<InputHubController>();
        keyboard = &object.AddComponent<InputComponentController>();
        touchscreen = &object.AddComponent<InputComponentController>();
        hub->Keyboard = keyboard;
        hub->Touchscreen = touchscreen;
        changes.Watch(hub->OnInputModeChanged);
    }

    InputHubController* hub = nullptr;
    InputComponentController* keyboard = nullptr;
    InputComponentController* touchscreen = nullptr;
    testing::EventCount changes;
};

TEST_F(InputHubControllerTest, IdleDevicesKeepTheHubsOwnInputAndMode) {
    const VirtualInputPtr own = hub->Input;
    hub->Process();
    EXPECT_EQ(hub->inputMode(), Mode::None);
    EXPECT_EQ(hub->Input, own);
    EXPECT_EQ(changes.calls, 0);
}

TEST_F(InputHubControllerTest, HighestPriorityWinsAndStaysSelectedWhileIdle) {
    keyboard->VirtualInput->Axis = 1;
    hub->Process();
    EXPECT_EQ(hub->inputMode(), Mode::Keyboard);
    EXPECT_EQ(hub->Input, keyboard->VirtualInput);

    // The keyboard is still active here, so the switch shows that touch outranks it, not just that
    // it came later.
    touchscreen->VirtualInput->Direction = {0, 1};
    hub->Process();
    EXPECT_EQ(hub->inputMode(), Mode::Touchscreen);
    EXPECT_EQ(hub->Input, touchscreen->VirtualInput);
    EXPECT_EQ(changes.calls, 2);

    keyboard->VirtualInput->Axis = 0;
    touchscreen->VirtualInput->Direction = {};
    hub->Process();
    EXPECT_EQ(hub->inputMode(), Mode::Touchscreen);
    // The count stays at 2, one for the keyboard and one for touch: falling idle is not a mode
    // change.
    EXPECT_EQ(changes.calls, 2);
}

TEST_F(InputHubControllerTest, ModeChangedListenersReadTheNewModeAndAnAbsentDeviceKeepsInput) {
    std::vector<Mode> seen;
    // The listener reads the mode during the event, so the hub has to store the new mode before it
    // notifies.
    hub->OnInputModeChanged.AddListener([&] { seen.push_back(hub->inputMode()); });
    keyboard->VirtualInput->SetIsPressed(true);
    hub->Process();
    EXPECT_EQ(seen, std::vector<Mode>{Mode::Keyboard});

    hub->InputMode = Mode::Gamepad; // configured to a device the hub does not have
    const VirtualInputPtr before = hub->Input;
    // With the keyboard released no device is active, so the hub stays on the configured mode and
    // finds no controller for it. Input then keeps the object it had instead of becoming null.
    keyboard->VirtualInput->SetIsPressed(false);
    hub->Process();
    EXPECT_EQ(hub->Input, before);
}

} // namespace
} // namespace toolkit
