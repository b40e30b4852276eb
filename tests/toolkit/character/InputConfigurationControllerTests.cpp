/*
 * Checks that the controllers of a layout take their settings from templates held by an input
 * manager. A template is found by three object names, player, input and device, so the names given
 * to the scene objects matter as much as the components on them. The player number comes from the
 * camera controller above the layout. Controllers with no template keep their own settings and are
 * reported in the log.
 */
#include "toolkit/character/InputConfigurationController.h"

#include "engine/core/Log.h"
#include "tests/toolkit/character/CharacterFixture.h"
#include "toolkit/character/ManagerInputController.h"
#include "toolkit/character/MechanicalButtonController.h"
#include "toolkit/character/MechanicalDirection2DController.h"
#include "toolkit/character/PlayerCameraController.h"
#include "toolkit/character/TouchscreenButtonController.h"

namespace toolkit {
namespace {

// A rig for player 1 with a layout: Jump (Keyboard, Touchscreen) and Movement (Gamepad). The
// manager holds Player1/Jump/Keyboard only.
class InputConfigurationControllerTest : public testing::CharacterFixture {
protected:
    InputConfigurationControllerTest() {
        engine::SceneObject& rig = world.scene().CreateObject("Rig");
        rig.AddComponent<PlayerCameraController>().PlayerIndex = 1;
        layout = &world.scene().CreateObject("Layout", &rig.transform());
        // The layout stays inactive until a test activates it, so a manager can be added, and the
        // log captured, before the configuration runs.
        layout->SetActive(false);
        layout->AddComponent<InputConfigurationController>();
        engine::SceneObject& jump = world.scene().CreateObject("Jump", &layout->transform());
        keyboard = &Device<MechanicalButtonController>("Keyboard", jump);
        // A value that differs from the template's Space, so the tests can tell whether it was
        // replaced.
        keyboard->Name = "J";
        Device<TouchscreenButtonController>("Touchscreen", jump);
        Device<MechanicalDirection2DController>(
            "Gamepad", world.scene().CreateObject("Movement", &layout->transform()));
    }

    template <typename T> T& Device(const char* name, engine::SceneObject& hub) {
        return world.scene().CreateObject(name, &hub.transform()).AddComponent<T>();
    }

    void AddManager() {
        engine::SceneObject& manager = world.scene().CreateObject("Input");
        manager.AddComponent<ManagerInputController>();
        // The 1 in this name matches the rig's PlayerIndex; Jump and Keyboard below match the
        // layout's hub and device names.
        engine::SceneObject& player = world.scene().CreateObject("Player1", &manager.transform());
        engine::SceneObject& jump = world.scene().CreateObject("Jump", &player.transform());
        Device<MechanicalButtonController>("Keyboard", jump).Name = "Space";
    }

    engine::SceneObject* layout = nullptr;
    MechanicalButtonController* keyboard = nullptr;
};

TEST_F(InputConfigurationControllerTest, ControllersTakeTheirPlayersTemplatesAtFirstRun) {
    AddManager();
    engine::LogCapture log;
    layout->SetActive(true);
    // Activation alone copies nothing. The name changes during the first frame, so code that reads
    // it in between sees the old one.
    EXPECT_EQ(keyboard->Name, "J") << "not before the first run";
    Frame();
    EXPECT_EQ(keyboard->Name, "Space");
    // The whole log is compared, so this also proves that Jump/Keyboard was found and that
    // Touchscreen, which has no template either, stayed silent.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Input config not found! playerIndex = 1 "
                                                     "input name = Movement device name = "
                                                     "Gamepad"}))
        << "touch controllers need no template";
}

TEST_F(InputConfigurationControllerTest, WithoutAManagerEveryNonTouchControllerIsReported) {
    engine::LogCapture log;
    layout->SetActive(true);
    Frame();
    EXPECT_EQ(keyboard->Name, "J");
    // One line per controller, Jump before Movement as in the layout's hierarchy.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "Input config not found! playerIndex = 1 input name = Jump device name = "
                  "Keyboard",
                  "Input config not found! playerIndex = 1 input name = Movement device name = "
                  "Gamepad"}));
}

} // namespace
} // namespace toolkit
