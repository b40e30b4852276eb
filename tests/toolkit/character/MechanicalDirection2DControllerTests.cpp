/*
 * Drives two direction controllers side by side, one from four keys and one from a gamepad stick,
 * and checks the vector that Process writes for each. A last step disconnects the gamepad and
 * expects a zero vector.
 */
#include "toolkit/character/MechanicalDirection2DController.h"

#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using MechanicalDirection2DControllerTest = testing::CharacterFixture;

TEST_F(MechanicalDirection2DControllerTest, KeysAndAGamepadStickFillTheTwoAxes) {
    auto& keys = world.scene().CreateObject("Keys").AddComponent<MechanicalDirection2DController>();
    keys.HorizontalNegativeName = "A";
    keys.HorizontalPositiveName = "D";
    keys.VerticalNegativeName = "S";
    keys.VerticalPositiveName = "W";
    auto& stick =
        world.scene().CreateObject("Stick").AddComponent<MechanicalDirection2DController>();
    // A stick axis carries its own sign, so one name fills both sides of the pair.
    stick.HorizontalNegativeName = stick.HorizontalPositiveName = "Gamepad LeftX";
    stick.VerticalNegativeName = stick.VerticalPositiveName = "Gamepad LeftY";
    stick.VerticalSensitivity = 2;
    world.input().InjectKey(engine::KeyCode::W, true);
    world.input().InjectKey(engine::KeyCode::A, true);
    world.input().InjectGamepadConnected(0, true);
    world.input().InjectGamepadAxis(0, engine::GamepadAxis::LeftX, 0.5f);
    world.input().InjectGamepadAxis(0, engine::GamepadAxis::LeftY, -0.25f);
    Frame();
    keys.Process();
    stick.Process();
    // A gives -1 and W gives 1; the diagonal is not scaled down to length 1.
    EXPECT_EQ(keys.VirtualInput->Direction, engine::Vector2(-1, 1));
    // LeftY is -0.25, and the vertical sensitivity of 2 makes it -0.5.
    EXPECT_EQ(stick.VirtualInput->Direction, engine::Vector2(0.5f, -0.5f));

    world.input().InjectGamepadConnected(0, false); // unplugged: the stick reads rest
    Frame();
    stick.Process();
    EXPECT_EQ(stick.VirtualInput->Direction, engine::Vector2());
}

} // namespace
} // namespace toolkit
