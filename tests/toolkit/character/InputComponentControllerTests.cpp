/*
 * Checks how input names become numbers and button states, and when a device counts as active.
 * Input is injected into the world, a frame makes it current, and the static readers are then
 * queried by name. GetAnalogButton gives the raw reading, GetButton compares one with a threshold,
 * and GetAxis combines two names into a signed value. The last test needs no injected input,
 * because IsActive looks at the controller's VirtualInput.
 */
#include "toolkit/character/InputComponentController.h"

#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using engine::GamepadAxis;
using engine::KeyCode;
using C = InputComponentController;

class InputComponentControllerTest : public testing::CharacterFixture {
protected:
    void Hold(KeyCode key, bool down) { world.input().InjectKey(key, down); }
};

TEST_F(InputComponentControllerTest, AnalogReadingsOfTheVocabulary) {
    world.input().InjectGamepadConnected(0, true);
    world.input().InjectGamepadAxis(0, GamepadAxis::LeftY, 0.8f);
    world.input().InjectMouseButton(1, true);
    // Mouse motion and wheel are read at a tenth of their injected value: 20 gives 2 on Mouse X,
    // -10 gives -1 on Mouse Y, and a wheel step of 2 gives 0.2.
    world.input().InjectMouseMotion({20, -10});
    world.input().InjectMouseWheel({0, 2});
    world.input().InjectGamepadButton(0, engine::GamepadButton::South, true);
    Hold(KeyCode::Space, true);
    Frame();
    const struct {
        const char* name;
        bool invert;
        float reading;
    } cases[] = {
        {"", false, 0},
        {"None", false, 0},
        {"MouseLeft", false, 0},
        {"MouseRight", false, 1},
        {"MouseRight", true, 1}, // invert touches only axes
        {"Mouse X", false, 2},
        {"Mouse X", true, -2},
        {"Mouse Y", false, -1},
        {"Mouse ScrollWheel", false, 0.2f},
        {"Gamepad LeftY", true, -0.8f},
        {"Space", false, 1},
        {"Space", true, 1},
        {"space", false, 0}, // display names are not member names
        {"Mouse1", false, 1},
        {"JoystickButton0", false, 1},
        {"W", false, 0},
        {"Nonsense", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(C::GetAnalogButton(c.name, c.invert), c.reading)
            << '"' << c.name << "\" invert " << c.invert;
    }
}

TEST_F(InputComponentControllerTest, ButtonThresholdsAndInversion) {
    Hold(KeyCode::Space, true);
    world.input().InjectMouseMotion({8, 0}); // Mouse X reads 0.8
    Frame();
    // The comparison is strict: Space reads 1, which passes 0.5 but not 1. The inverted rows fit
    // negating the reading before comparing: Mouse X inverted reads -0.8, which becomes 0.8 and
    // passes 0.5 but not 0.9, while Space becomes -1 and fails. An empty name is not pressed even
    // at threshold -1, although a reading of 0 would pass it.
    const struct {
        const char* name;
        bool invert;
        float threshold;
        bool pressed;
    } cases[] = {
        {"", false, -1, false},         {"Space", false, 0.5f, true},
        {"Space", false, 1, false},     {"Space", true, 0.5f, false},
        {"Enter", false, 0, false},     {"Enter", false, -0.5f, true},
        {"Nonsense", false, 0, false},  {"Mouse X", false, 0.5f, true},
        {"Mouse X", true, 0.5f, true},  {"Mouse X", true, 0.9f, false},
        {"UpArrow", true, -0.5f, true}, // a key read inverted with a negative threshold: up
    };
    for (const auto& c : cases) {
        EXPECT_EQ(C::GetButton(c.name, c.invert, c.threshold), c.pressed)
            << '"' << c.name << "\" invert " << c.invert << " threshold " << c.threshold;
    }
}

TEST_F(InputComponentControllerTest, AxisSignTableOverTwoKeys) {
    // The result is positive minus negative, times the scale of 2: only A held gives (0 - 1) * 2 =
    // -2, and both keys cancel out. Inverting flips the sign.
    const struct {
        bool negative;
        bool positive;
        float plain;
    } cases[] = {{false, false, 0}, {true, true, 0}, {false, true, 2}, {true, false, -2}};
    for (const auto& c : cases) {
        Hold(KeyCode::A, c.negative);
        Hold(KeyCode::D, c.positive);
        Frame();
        EXPECT_FLOAT_EQ(C::GetAxis("A", "D", false, 2), c.plain);
        EXPECT_FLOAT_EQ(C::GetAxis("A", "D", true, 2), -c.plain);
    }
    EXPECT_EQ(C::GetAxis("", "D", false, 2), 0.0f);
    // A is still held from the last row, so treating the empty name as an idle key would give -2;
    // a missing name makes the whole axis 0.
    EXPECT_EQ(C::GetAxis("A", "", false, 2), 0.0f);
}

TEST_F(InputComponentControllerTest, OneAxisNamedTwiceIsScaledUnclampedAndZeroWhileTouched) {
    world.input().InjectMouseMotion({30, 0});
    Frame();
    // Motion of 30 reads 3. Naming the same axis on both sides passes that reading through instead
    // of subtracting it from itself, so it can exceed 1 and keeps its sign.
    EXPECT_FLOAT_EQ(C::GetAxis("Mouse X", "Mouse X", true, 1), -3.0f);
    EXPECT_FLOAT_EQ(C::GetAxis("Mouse X", "Mouse X", false, 2), 6.0f);
    EXPECT_FLOAT_EQ(C::GetAxis("A", "Mouse X", false, 1), 1.0f) << "a pair clamps to [0, 1]";

    world.input().simulateMouseWithTouches = false;
    world.input().InjectTouchDown(0, {10, 10});
    world.input().InjectMouseMotion({30, 0});
    Frame();
    // The same motion gave -3 above; a finger on the screen now silences the mouse axis.
    EXPECT_EQ(C::GetAxis("Mouse X", "Mouse X", true, 1), 0.0f);
    EXPECT_EQ(C::GetAxis("A", "Mouse Y", false, 1), 0.0f);
}

TEST_F(InputComponentControllerTest, ActiveWhenAnyValueIsSet) {
    auto& controller = world.scene().CreateObject("Device").AddComponent<C>();
    EXPECT_FALSE(controller.IsActive());
    // The squared length is 1e-12, under the limit; 1e-4 below squares to 1e-8 and is over it.
    controller.VirtualInput->Direction = {1e-6f, 0};
    EXPECT_FALSE(controller.IsActive()) << "below the 1e-10 squared length";
    controller.VirtualInput->Direction = {0, 1e-4f};
    EXPECT_TRUE(controller.IsActive());
    // Each value is cleared before the next is set, so that one alone has to make the controller
    // active.
    controller.VirtualInput->Direction = {};
    controller.VirtualInput->Axis = -0.01f;
    EXPECT_TRUE(controller.IsActive());
    controller.VirtualInput->Axis = 0;
    controller.VirtualInput->SetIsPressed(true);
    EXPECT_TRUE(controller.IsActive());
    // A controller without an input object counts as inactive.
    controller.VirtualInput.reset();
    EXPECT_FALSE(controller.IsActive());
}

} // namespace
} // namespace toolkit
