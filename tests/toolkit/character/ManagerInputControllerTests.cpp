/*
 * Covers input settings kept as template components in a tree below a manager.
 * ApplyInputConfiguration follows the path of player, input and device names, copies the
 * template's settings to the target and makes both use one VirtualInput. It returns false and
 * leaves the target alone if a step of the path is missing or the template is of another class. A
 * static Instance gives access to the manager created last.
 */
#include "toolkit/character/ManagerInputController.h"

#include "engine/core/Log.h"
#include "tests/toolkit/character/CharacterFixture.h"
#include "toolkit/character/MechanicalAxisController.h"
#include "toolkit/character/MechanicalButtonController.h"

namespace toolkit {
namespace {

// A manager holding the jump keyboard templates of players 0 and 1 and a gamepad axis template.
class ManagerInputControllerTest : public testing::CharacterFixture {
protected:
    // The two players' names differ, so a template taken from the wrong player would show. Player
    // 1's gamepad template is an axis, which a button target must refuse, and the target's own "J"
    // marks settings that were not overwritten.
    ManagerInputControllerTest() {
        Template<MechanicalButtonController>(0, "Jump", "Keyboard").Name = "K";
        auto& jump = Template<MechanicalButtonController>(1, "Jump", "Keyboard");
        jump.Name = "Space";
        jump.Threshold = 0.25f;
        jump.Invert = true;
        jump.DeviceIndex = 2;
        Template<MechanicalAxisController>(1, "Jump", "Gamepad").PositiveName = "Gamepad RightY";
        target = &world.scene().CreateObject("Keyboard").AddComponent<MechanicalButtonController>();
        target->Name = "J";
    }

    // Reuses the player and input objects if they exist and adds a new device object below them.
    // Player 1's gamepad template thus joins the "Jump" made for the keyboard. A second "Player1"
    // could send a lookup by name down the wrong branch.
    template <typename T> T& Template(int player, const std::string& input, const char* device) {
        engine::Transform* playerObject =
            managerObject.transform().Find("Player" + std::to_string(player));
        if (!playerObject) {
            playerObject =
                &world.scene()
                     .CreateObject("Player" + std::to_string(player), &managerObject.transform())
                     .transform();
        }
        engine::Transform* inputObject = playerObject->Find(input);
        if (!inputObject) {
            inputObject = &world.scene().CreateObject(input, playerObject).transform();
        }
        return world.scene().CreateObject(device, inputObject).AddComponent<T>();
    }

    // Must stay above manager, whose initializer uses it: members are initialized in the order of
    // declaration.
    engine::SceneObject& managerObject = world.scene().CreateObject("Input");
    ManagerInputController& manager = managerObject.AddComponent<ManagerInputController>();
    MechanicalButtonController* target = nullptr;
};

TEST_F(ManagerInputControllerTest, PublishesTheManagerCreatedLast) {
    EXPECT_EQ(ManagerInputController::Instance().get(), &manager);
    engine::SceneObject& second = world.scene().CreateObject("Second");
    auto& later = second.AddComponent<ManagerInputController>();
    EXPECT_EQ(ManagerInputController::Instance().get(), &later);
    engine::DestroyImmediate(second);
    // The first manager still exists but does not take over again, so callers have to expect an
    // empty Instance.
    EXPECT_FALSE(ManagerInputController::Instance()) << "never a dangling manager";
}

TEST_F(ManagerInputControllerTest, CopiesThePlayersTemplateAndSharesItsVirtualInput) {
    const engine::Ref<InputComponentController> targetRef(target);
    ASSERT_TRUE(manager.ApplyInputConfiguration(targetRef, 1, "Jump", "Keyboard"));
    EXPECT_EQ(target->Name, "Space");
    EXPECT_EQ(target->Threshold, 0.25f);
    EXPECT_TRUE(target->Invert);
    EXPECT_EQ(target->DeviceIndex, 2);
    // Name is the copied setting and now reads "Space", while name() still gives "Keyboard".
    EXPECT_EQ(target->name(), "Keyboard");
    const auto* source = world.scene()
                             .FindByPath("Input/Player1/Jump/Keyboard")
                             ->GetComponent<MechanicalButtonController>();
    // Both hold the same object and not equal copies, which is why a value written through the
    // template can be read from the target.
    EXPECT_EQ(target->VirtualInput, source->VirtualInput);
    source->VirtualInput->Axis = 0.5f;
    EXPECT_EQ(target->VirtualInput->Axis, 0.5f) << "one virtual input after configuration";
    // A second call replaces the earlier settings, here with those of player 0.
    ASSERT_TRUE(manager.ApplyInputConfiguration(targetRef, 0, "Jump", "Keyboard"));
    EXPECT_EQ(target->Name, "K");
}

TEST_F(ManagerInputControllerTest, AMissingTemplateLeavesTheTargetsOwnSettings) {
    // Each row fails at one step of the path: no such player, input or device, and last a
    // lower-case "jump", since names are matched by case.
    const struct {
        int player;
        const char* input;
        const char* device;
    } misses[] = {{2, "Jump", "Keyboard"},
                  {1, "Fire", "Keyboard"},
                  {1, "Jump", "Mouse"},
                  {1, "jump", "Keyboard"}};
    for (const auto& miss : misses) {
        EXPECT_FALSE(manager.ApplyInputConfiguration(target, miss.player, miss.input, miss.device))
            << miss.player << " " << miss.input << " " << miss.device;
        EXPECT_EQ(target->Name, "J");
    }
    // The path is valid here, so the refusal is due to the null target alone.
    EXPECT_FALSE(manager.ApplyInputConfiguration(nullptr, 1, "Jump", "Keyboard"));
}

TEST_F(ManagerInputControllerTest, ATemplateOfAnotherClassIsRefusedAndLogged) {
    // Remembered to show that a refused template does not replace the virtual input either.
    const auto virtualInput = target->VirtualInput;
    engine::LogCapture log;
    EXPECT_FALSE(manager.ApplyInputConfiguration(target, 1, "Jump", "Gamepad"));
    EXPECT_EQ(target->Name, "J");
    EXPECT_EQ(target->VirtualInput, virtualInput);
    EXPECT_TRUE(log.Contains("Input config template \"Gamepad\" is a MechanicalAxisController but "
                             "\"Keyboard\" is a MechanicalButtonController; nothing copied"));
    // A base-class template is another class too.
    auto& base = Template<InputComponentController>(1, "Jump", "Touchscreen");
    // Differs from the target's 0, so a copy of even the fields that both classes share would be
    // noticed.
    base.DeviceIndex = 9;
    EXPECT_FALSE(ManagerInputController::CopyConfiguration(*target, base));
    EXPECT_EQ(target->DeviceIndex, 0);
}

} // namespace
} // namespace toolkit
