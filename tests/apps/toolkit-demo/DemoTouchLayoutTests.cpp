// The course's touch layout end to end: scripted fingers on the on-screen joystick, trackpad and
// buttons drive the character through the real binary; keys and a virtual gamepad swap the
// layout for the binding prompts; the dumps show the layout, the controls and the host's calls.

#include <gtest/gtest.h>

#include "tests/apps/AppRunFixture.h"

namespace {

using nlohmann::json;

// On the default 1280 x 720 screen: the joystick covers the lower left, the trackpad the right
// half above the buttons, Jump sits at (1165, 115) and Use at (998, 115); in the cart, Exit sits
// where Jump was and the steering strip covers the lower left.
constexpr int kJumpX = 1165;
// Tied to the default screen size and the layout's present arrangement; moving a button on screen
// means changing these numbers too.
constexpr int kUseX = 998;
// Heights count upward from the bottom of the screen, which is why dragging a finger from y 200 to
// 300 on the joystick means forward. Jump, Use and the cart's Exit share this height.
constexpr int kButtonY = 115;

// Reads the touch layout from the dumps and builds finger events for the script. A finger is known
// by its id from touchDown to touchUp, so several can be down at once.
class DemoTouchLayoutTest : public app_testing::AppRunFixture {
protected:
    DemoTouchLayoutTest() : AppRunFixture(TOOLKIT_DEMO_BINARY) {}

    // The first layout is the player's current one: its path points to HeroLayout on foot and to
    // CartLayout during the ride.
    static const json& Layout(const json& dump) { return dump.at("layouts").at(0); }
    static const json& Control(const json& dump, const std::string& input) {
        for (const json& control : Layout(dump).at("touchControls")) {
            // Spelled out for the hero's layout while on foot. The cart's controls have other
            // paths, so the ride test takes its strip by index.
            if (control.at("path") == "Hero/Rig/Layouts/HeroLayout/" + input + "/Touchscreen") {
                return control;
            }
        }
        throw std::out_of_range("no touch control for " + input);
    }
    static const json& Hero(const json& dump) {
        for (const json& object : dump.at("objects")) {
            if (object.at("path") == "Hero") {
                return object;
            }
        }
        throw std::out_of_range("no hero");
    }
    static double Coordinate(const json& dump, int axis) {
        return Hero(dump).at("position").at(static_cast<std::size_t>(axis));
    }
    // Yields a two-element array of action name and arguments. Next to {"frame", 10} in a braced
    // list, the JSON library reads such pairs as key and value, giving one object with "frame" and
    // "touchDown".
    static json Touch(const char* action, int id, int x, int y) {
        return {action, {{"id", id}, {"x", x}, {"y", y}}};
    }
    json Dump(const std::string& name) const { return Read(File(name)); }
    // The script needs the path as a plain string, whereas Dump above reads the same file back by
    // its short name.
    std::string At(const std::string& name) const { return File(name).string(); }
};

TEST_F(DemoTouchLayoutTest, TheOnScreenJoystickAndJumpButtonTakeTheCharacterUpTheRamp) {
    // Finger 0 stays down from 10 to 200. Deflection counts from where it first touched, (200,
    // 200): the move to (300, 200) is 100 pixels right, and the later one to (200, 300) is purely
    // forward, not diagonal.
    json events = {
        {{"frame", 5}, {"dump", At("start.json")}},
        {{"frame", 10}, Touch("touchDown", 0, 200, 200)},
        {{"frame", 12}, Touch("touchMove", 0, 300, 200)}, // full deflection to the right
        {{"frame", 40}, {"dump", At("right.json")}},
        {{"frame", 110}, Touch("touchMove", 0, 200, 300)}, // full deflection forward
        // A second finger taps Jump to hop onto the ramp's lip while the first keeps pushing.
        {{"frame", 118}, Touch("touchDown", 1, kJumpX, kButtonY)},
        {{"frame", 121}, {"touchUp", {{"id", 1}}}},
        {{"frame", 200}, {"dump", At("ramp.json")}},
        {{"frame", 200}, {"touchUp", {{"id", 0}}}},
    };
    // Runs ten frames past the last lift, so the end dump shows the joystick at rest.
    const app_testing::RunResult result = Run(events, 210, 0.02f);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const json start = Dump("start.json");
    EXPECT_EQ(Layout(start).at("active"), "Touchscreen") << "the touch layout is shown first";
    EXPECT_TRUE(Control(start, "Movement").at("shown"));
    // A control can be shown without being active; it becomes active when a finger holds it.
    EXPECT_FALSE(Control(start, "Movement").at("active"));
    EXPECT_NEAR(Coordinate(start, 0), 0.0, 0.05);

    const json right = Dump("right.json");
    EXPECT_EQ(Control(right, "Movement").at("startPosition"), json::array({200, 200}));
    // JSON numbers compare by value, so whole numbers here match a dump that writes 1.0 and 0.0.
    EXPECT_EQ(Control(right, "Movement").at("value"), json::array({1, 0}));
    EXPECT_TRUE(Control(right, "Movement").at("active"));
    // The same pair has to arrive at the avatar's input, which proves the way from the control to
    // the character and not only the control's own state.
    EXPECT_EQ(right.at("avatars").at(0).at("inputs").at("Movement").at("value"),
              json::array({1, 0}));
    EXPECT_GT(Coordinate(right, 0), 0.3) << "walking along +x";

    const json ramp = Dump("ramp.json");
    // Together the three coordinates place the hero on the ramp: far enough right, far enough
    // forward, and raised by more than a hop from the ground would explain.
    EXPECT_GT(Coordinate(ramp, 0), 4.5) << "over at the ramp";
    EXPECT_GT(Coordinate(ramp, 2), 4.0) << "gone forward";
    EXPECT_GT(Coordinate(ramp, 1), 1.0) << "up the ramp";
    // Lifting the finger must return the joystick to zero, or the character would keep walking.
    EXPECT_EQ(Control(result.dump, "Movement").at("value"), json::array({0, 0}));
    EXPECT_EQ(Layout(result.dump).at("active"), "Touchscreen");
}

TEST_F(DemoTouchLayoutTest,
       KeysAndTheGamepadSwapTheTouchControlsForPromptsAndAFingerBringsThemBack) {
    // Three devices take turns: D from 10 to 20, the gamepad's a button from 31 to 33, a finger
    // from 50 to 60. Each dump follows the use of one device, so it shows the layout that device
    // brought in.
    json events = {
        {{"frame", 10}, {"keyDown", "d"}},
        {{"frame", 20}, {"dump", At("keys.json")}},
        {{"frame", 20}, {"keyUp", "d"}},
        {{"frame", 30}, {"gamepadConnect", true}},
        {{"frame", 31}, {"gamepadButton", {{"button", "a"}, {"down", true}}}},
        {{"frame", 33}, {"gamepadButton", {{"button", "a"}, {"down", false}}}},
        {{"frame", 40}, {"dump", At("gamepad.json")}},
        {{"frame", 50}, Touch("touchDown", 0, 200, 200)},
        {{"frame", 52}, Touch("touchMove", 0, 200, 260)},
        {{"frame", 60}, {"dump", At("touch.json")}},
        {{"frame", 60}, {"touchUp", {{"id", 0}}}},
    };
    const app_testing::RunResult result = Run(events, 62, 0.02f);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const json keys = Dump("keys.json");
    EXPECT_EQ(Layout(keys).at("active"), "KeyboardMouse");
    // While the prompts are up, the touch controls are hidden, not just idle.
    EXPECT_FALSE(Control(keys, "Movement").at("shown"));
    EXPECT_FALSE(Control(keys, "Jump").at("shown"));
    // One line per input, with the alternatives joined by slashes. Movement lists the x keys
    // before the y keys, negative before positive. The whole text is compared, so adding,
    // renaming, rebinding or reordering an input changes this expectation.
    EXPECT_EQ(Layout(keys).at("prompts"), "Movement = A/D/S/W\n"
                                          "ViewDelta = Mouse X/Mouse Y\n"
                                          "Jump = Space\n"
                                          "Walking = W\n"
                                          "Ragdoll = R\n"
                                          "NextView = V\n"
                                          "Fire = F\n"
                                          "Interact = E\n"
                                          "Drop = Q\n");

    const json gamepad = Dump("gamepad.json");
    EXPECT_EQ(Layout(gamepad).at("active"), "Gamepad");
    // The same nine inputs in the same order with gamepad names. Button numbers fit the scripts: a
    // is JoystickButton0 for Jump, x is JoystickButton2 for Interact and y is JoystickButton3 for
    // Ragdoll.
    EXPECT_EQ(Layout(gamepad).at("prompts"), "Movement = Gamepad LeftX/Gamepad LeftY\n"
                                             "ViewDelta = Gamepad RightX/Gamepad RightY\n"
                                             "Jump = JoystickButton0\n"
                                             "Walking = Gamepad LeftY\n"
                                             "Ragdoll = JoystickButton3\n"
                                             "NextView = JoystickButton5\n"
                                             "Fire = JoystickButton4\n"
                                             "Interact = JoystickButton2\n"
                                             "Drop = JoystickButton1\n");

    const json touch = Dump("touch.json");
    EXPECT_EQ(Layout(touch).at("active"), "Touchscreen");
    // Bringing the layout back restores all its controls checked here, including Jump, which the
    // finger did not touch.
    EXPECT_TRUE(Control(touch, "Movement").at("shown"));
    EXPECT_TRUE(Control(touch, "Jump").at("shown"));
}

TEST_F(DemoTouchLayoutTest, TheJumpButtonJumpsAndTicksTheVibratorWhileTheLookPadTurns) {
    // Finger 1 holds Jump for six frames and is lifted before finger 2 drags the look pad 200
    // pixels to the right, in two moves of 100.
    json events = {
        {{"frame", 20}, Touch("touchDown", 1, kJumpX, kButtonY)},
        {{"frame", 26}, {"dump", At("jump.json")}},
        {{"frame", 26}, {"touchUp", {{"id", 1}}}},
        {{"frame", 60}, Touch("touchDown", 2, 900, 500)},
        {{"frame", 61}, Touch("touchMove", 2, 1000, 500)},
        {{"frame", 62}, Touch("touchMove", 2, 1100, 500)},
        {{"frame", 70}, {"touchUp", {{"id", 2}}}},
    };
    const app_testing::RunResult result = Run(events, 80, 0.02f);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const json jump = Dump("jump.json");
    // The dump falls in the frame of the lift and must still show the button held, both on the
    // control and on the avatar's input.
    EXPECT_TRUE(Control(jump, "Jump").at("value"));
    EXPECT_TRUE(jump.at("avatars").at(0).at("inputs").at("Jump").at("value"));
    EXPECT_GT(Coordinate(jump, 1), 0.02) << "off the ground";
    const json& calls = result.dump.at("hostCalls");
    // Host calls are collected over the whole run, so other methods are skipped and only
    // vibrations counted. One frame of 0.02 s is 20 in the milliseconds that Android's vibrate
    // takes.
    int vibrations = 0;
    for (const json& call : calls) {
        if (call.at("method") == "vibrate") {
            ++vibrations;
            EXPECT_EQ(call.at("class"), "android.os.Vibrator");
            EXPECT_EQ(call.at("args"), json::array({20})) << "the length of a 0.02 s frame";
        }
    }
    // One tick per press: holding the button for six frames must not repeat it, and dragging on
    // the look pad must not add any.
    EXPECT_EQ(vibrations, 1);
    EXPECT_FALSE(Control(result.dump, "Jump").at("value")) << "released after the lift";
    EXPECT_GT(Hero(result.dump).at("rotation").at(1).get<double>(), 20.0)
        << "turned right by the look pad";
}

TEST_F(DemoTouchLayoutTest, FingersAloneRideTheCartLeaveItAndPickUpTheLamp) {
    // The look pad turns toward the cart and down, the joystick walks there and Use seats the
    // character; in the cart the strip steers while W holds the throttle (no touch control gives
    // an axis along the screen's height); Exit lets the character out, the joystick walks it to
    // the lamp and Use picks it up.
    const json events = {
        {{"frame", 10}, Touch("touchDown", 2, 1000, 600)},
        {{"frame", 11}, Touch("touchMove", 2, 700, 517)},
        {{"frame", 12}, {"touchUp", {{"id", 2}}}},
        {{"frame", 12}, Touch("touchDown", 0, 200, 200)},
        {{"frame", 14}, Touch("touchMove", 0, 200, 300)},
        {{"frame", 45}, {"touchUp", {{"id", 0}}}},
        {{"frame", 50}, {"dump", At("focused.json")}},
        {{"frame", 50}, Touch("touchDown", 1, kUseX, kButtonY)},
        {{"frame", 53}, {"touchUp", {{"id", 1}}}},
        {{"frame", 56}, {"dump", At("seated.json")}},
        {{"frame", 60}, {"keyDown", "w"}},
        {{"frame", 80}, Touch("touchDown", 3, 400, 100)},
        {{"frame", 81}, Touch("touchMove", 3, 520, 100)},
        {{"frame", 90}, {"dump", At("steering.json")}},
        {{"frame", 95}, {"touchUp", {{"id", 3}}}},
        {{"frame", 130}, {"keyUp", "w"}},
        {{"frame", 131}, {"dump", At("driven.json")}},
        {{"frame", 150}, Touch("touchDown", 4, kJumpX, kButtonY)},
        {{"frame", 152}, {"touchUp", {{"id", 4}}}},
        {{"frame", 156}, {"dump", At("left.json")}},
        {{"frame", 158}, Touch("touchDown", 5, 200, 200)},
        {{"frame", 160}, Touch("touchMove", 5, 200, 300)},
        {{"frame", 170}, {"touchUp", {{"id", 5}}}},
        {{"frame", 185}, {"dump", At("lamp.json")}},
        {{"frame", 185}, Touch("touchDown", 6, kUseX, kButtonY)},
        {{"frame", 187}, {"touchUp", {{"id", 6}}}},
        {{"frame", 190}, {"dump", At("picked.json")}},
    };
    const app_testing::RunResult result = Run(events, 192, 0.02f);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Returns a copy, as does the next lambda, so both can also be used on a dump that is only a
    // temporary, as the lamp check does.
    const auto rig = [](const json& dump) {
        return dump.at("interaction").at("rigs").at(0);
    };
    const auto sender = [](const json& dump) {
        return dump.at("interaction").at("senders").at(0).at("receiver");
    };

    const json focused = Dump("focused.json");
    EXPECT_EQ(sender(focused), "Cart") << "walked there on the joystick, looking at the cart";
    EXPECT_EQ(rig(focused).at("layout"), "HeroLayout");

    const json seated = Dump("seated.json");
    EXPECT_EQ(rig(seated).at("holder"), "Cart") << "seated by the Use button";
    EXPECT_EQ(rig(seated).at("layout"), "CartLayout");
    // The layout's path shows both changes at once: the hero hangs under the cart's seat, and its
    // rig now offers the cart's controls.
    EXPECT_EQ(Layout(seated).at("path"), "Cart/Seat/Hero/Rig/Layouts/CartLayout");
    EXPECT_EQ(Layout(seated).at("active"), "Touchscreen");

    const json steering = Dump("steering.json");
    // Taken by position, so the steering strip must stay the first touch control in the cart's
    // layout; the check of its type below catches a change of order.
    const json& strip = Layout(steering).at("touchControls").at(0);
    EXPECT_EQ(strip.at("control"), "TouchscreenSteerController");
    EXPECT_EQ(strip.at("value"), 1) << "pulled 120 pixels to the right";
    EXPECT_EQ(strip.at("startPosition"), json::array({400, 100}));
    EXPECT_EQ(Layout(steering).at("active"), "Touchscreen")
        << "the strip brought the touch layout back";
    // Stays null if no avatar is called "Cart"; the lookups below then throw and fail the test.
    json cartInputs;
    for (const json& avatar : steering.at("avatars")) {
        if (avatar.at("path") == "Cart") {
            cartInputs = avatar.at("inputs");
        }
    }
    // Steer comes from the finger and Throttle from the W key in the same frame, so a change of
    // layout must not cut off a key that is still held.
    EXPECT_EQ(cartInputs.at("Steer").at("value"), 1);
    EXPECT_EQ(cartInputs.at("Throttle").at("value"), 1);

    const json driven = Dump("driven.json");
    // The declared return type makes this a reference into the dump instead of a copy, and the
    // throw means the checks below never run without a cart.
    const json& cart = [&]() -> const json& {
        for (const json& object : driven.at("objects")) {
            if (object.at("path") == "Cart") {
                return object;
            }
        }
        throw std::out_of_range("no cart");
    }();
    EXPECT_LT(cart.at("position").at(2).get<double>(), -5.0) << "driven forward, along -z";
    EXPECT_GT(cart.at("rotation").at(1).get<double>(), 195.0) << "steered to the right";

    const json left = Dump("left.json");
    EXPECT_EQ(rig(left).at("holder"), "Hero") << "let out by the Exit button";
    EXPECT_EQ(rig(left).at("layout"), "HeroLayout");
    // Back at the path from the start, so later taps meet the hero's buttons again: the spot of
    // Exit is Jump once more, and Use is there for the lamp.
    EXPECT_EQ(Layout(left).at("path"), "Hero/Rig/Layouts/HeroLayout");

    EXPECT_EQ(sender(Dump("lamp.json")), "Lamp");
    bool carried = false;
    const json picked = Dump("picked.json");
    for (const json& pickup : picked.at("interaction").at("pickups")) {
        // Path and carrier must match on the same pickup. A pickup that nobody carries has a null
        // carrier, which simply compares unequal.
        carried = carried || (pickup.at("path") == "Hero/Lamp" && pickup.at("carrier") == "Hero");
    }
    EXPECT_TRUE(carried) << "picked up by the Use button";
}

} // namespace
