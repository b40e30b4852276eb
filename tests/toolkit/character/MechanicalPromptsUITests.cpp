/*
 * Builds an input layout out of scene objects and checks the label text made from its bindings.
 * The prompts component gets its entries from the inputs under the layout, and the devices to show
 * either from the events of LayoutSwitchUI or from a direct UpdatePrompts call with device names.
 * The last test goes the whole way, from an injected key through the hub of one input to the
 * rewritten label.
 */
#include "toolkit/character/MechanicalPromptsUI.h"

#include "tests/toolkit/character/CharacterFixture.h"
#include "toolkit/character/LayoutSwitchUI.h"
#include "toolkit/character/MechanicalAxisController.h"
#include "toolkit/character/MechanicalButtonController.h"
#include "toolkit/character/MechanicalDirection2DController.h"
#include "toolkit/character/TouchscreenButtonController.h"

namespace toolkit {
namespace {

// A layout with a prompt label and four inputs: Movement (keyboard and gamepad directions), Jump
// (keyboard, gamepad and touch buttons), Look (a mouse direction) and Throttle (a keyboard axis
// and a gamepad axis bound to one name on both sides).
class MechanicalPromptsUITest : public testing::CharacterFixture {
protected:
    MechanicalPromptsUITest() {
        // The layout is built while inactive, so its components become active together at the end,
        // with names, bindings and children in place.
        root.SetActive(false);
        layoutSwitch = &root.AddComponent<LayoutSwitchUI>();
        engine::SceneObject& labelObject = world.scene().CreateObject("Prompts", &root.transform());
        labelObject.AddComponent<engine::Text>();
        prompts = &labelObject.AddComponent<MechanicalPromptsUI>();
        engine::SceneObject& movement = Input("Movement");
        Direction(Device<MechanicalDirection2DController>(movement, "Keyboard"), "A", "D", "S",
                  "W");
        Direction(Device<MechanicalDirection2DController>(movement, "Gamepad"), "Gamepad LeftX",
                  "Gamepad LeftX", "Gamepad LeftY", "Gamepad LeftY");
        engine::SceneObject& jump = Input("Jump");
        Device<MechanicalButtonController>(jump, "Keyboard").Name = "Space";
        Device<MechanicalButtonController>(jump, "Gamepad").Name = "JoystickButton0";
        Device<TouchscreenButtonController>(jump, "Touchscreen");
        engine::SceneObject& look = Input("Look");
        Direction(Device<MechanicalDirection2DController>(look, "Mouse"), "Mouse X", "Mouse X",
                  "Mouse Y", "Mouse Y");
        engine::SceneObject& throttle = Input("Throttle");
        auto& keys = Device<MechanicalAxisController>(throttle, "Keyboard");
        keys.NegativeName = "S";
        keys.PositiveName = "W";
        auto& trigger = Device<MechanicalAxisController>(throttle, "Gamepad");
        trigger.NegativeName = trigger.PositiveName = "Gamepad RightTrigger";
        root.SetActive(true);
    }

    // The one name serves twice: as AvatarInputName it is the text before the equals sign, and as
    // object name it lets the tests find the input by path.
    engine::SceneObject& Input(const char* name) {
        engine::SceneObject& object = world.scene().CreateObject(name, &root.transform());
        // The hub's device fields are not set here; the test that presses a key fills in those it
        // needs.
        object.AddComponent<InputHubController>();
        object.AddComponent<InputPostprocessController>().AvatarInputName = name;
        return object;
    }
    // The object's name tells the devices apart, not the component type: keyboard and gamepad
    // share one type under Movement, and UpdatePrompts({"Keyboard"}) must pick the right one.
    template <typename T> T& Device(engine::SceneObject& input, const char* name) {
        return world.scene().CreateObject(name, &input.transform()).AddComponent<T>();
    }
    // The arguments run left, right, down, up, which is also the order in which the label lists
    // them, as in A/D/S/W.
    static void Direction(MechanicalDirection2DController& device, const char* left,
                          const char* right, const char* down, const char* up) {
        device.HorizontalNegativeName = left;
        device.HorizontalPositiveName = right;
        device.VerticalNegativeName = down;
        device.VerticalPositiveName = up;
    }

    // Member initializers run before the constructor body, so the body can already hang components
    // and children on the root.
    engine::SceneObject& root = world.scene().CreateObject("Layout");
    LayoutSwitchUI* layoutSwitch = nullptr;
    MechanicalPromptsUI* prompts = nullptr;
};

TEST_F(MechanicalPromptsUITest, ListsTheBindingsOfTheReportedDevicesOneLinePerInput) {
    // One each for Movement, Jump, Look and Throttle.
    EXPECT_EQ(prompts->postprocessors().size(), 4u);
    EXPECT_EQ(prompts->label().get(), prompts->sceneObject().GetComponent<engine::Text>());
    layoutSwitch->OnKeyboardMouseInput.Invoke();
    // Keyboard and mouse are reported together, so Look shows its mouse axes here. A name bound to
    // both sides of an axis is printed once.
    EXPECT_EQ(prompts->text(), "Movement = A/D/S/W\n"
                               "Jump = Space\n"
                               "Look = Mouse X/Mouse Y\n"
                               "Throttle = S/W\n");
    layoutSwitch->OnGamepadInput.Invoke();
    // Look has no gamepad child, yet it keeps its line with nothing after the equals sign.
    EXPECT_EQ(prompts->text(), "Movement = Gamepad LeftX/Gamepad LeftY\n"
                               "Jump = JoystickButton0\n"
                               "Look =\n"
                               "Throttle = Gamepad RightTrigger\n");
    layoutSwitch->OnTouchscreenInput.Invoke();
    EXPECT_EQ(prompts->text(), "Movement = Gamepad LeftX/Gamepad LeftY\n"
                               "Jump = JoystickButton0\n"
                               "Look =\n"
                               "Throttle = Gamepad RightTrigger\n")
        << "touch leaves the label as it was";
}

TEST_F(MechanicalPromptsUITest, ControlsMissingANameShowNothing) {
    auto* keyboard = world.scene()
                         .FindByPath("Layout/Movement/Keyboard")
                         ->GetComponent<MechanicalDirection2DController>();
    // One empty name out of four is enough to blank the whole Movement entry; A/D/S is not shown
    // as a partial binding.
    keyboard->VerticalPositiveName.clear();
    world.scene()
        .FindByPath("Layout/Jump/Keyboard")
        ->GetComponent<MechanicalButtonController>()
        ->Name.clear();
    prompts->UpdatePrompts({"Keyboard"});
    // Look is blank for another reason: its one device is called Mouse, which is not among the
    // names passed.
    EXPECT_EQ(prompts->text(), "Movement =\nJump =\nLook =\nThrottle = S/W\n");
}

TEST_F(MechanicalPromptsUITest, PressingAKeyAfterTouchRewritesTheLabel) {
    auto& hub = *world.scene().Find("Jump")->GetComponent<InputHubController>();
    hub.Keyboard = world.scene()
                       .FindByPath("Layout/Jump/Keyboard")
                       ->GetComponent<MechanicalButtonController>();
    hub.Touchscreen = world.scene()
                          .FindByPath("Layout/Jump/Touchscreen")
                          ->GetComponent<TouchscreenButtonController>();
    // Starting in touch mode makes the key press below a change of device. The label is still
    // empty at this point, because no keyboard or gamepad has been reported.
    hub.InputMode = InputHubController::Mode::Touchscreen;
    Frame();
    EXPECT_EQ(prompts->text(), "");
    world.input().InjectKey(engine::KeyCode::Space, true);
    Frame();
    EXPECT_EQ(hub.inputMode(), InputHubController::Mode::Keyboard);
    // A press on Jump alone rewrites the lines of the other inputs too.
    EXPECT_EQ(prompts->text(), "Movement = A/D/S/W\nJump = Space\nLook = Mouse X/Mouse Y\n"
                               "Throttle = S/W\n");
}

} // namespace
} // namespace toolkit
