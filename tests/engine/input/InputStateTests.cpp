/*
 * Feeds raw input events into an InputState and checks what its query methods report afterwards.
 * Injected events take effect at the next BeginFrame, so the tests go in a fixed order: inject,
 * advance a frame, read. Press and release edges, deltas and wheel notches last for a single
 * frame, which is why many tests advance again with no input and read a second time. The cases
 * cover touches, keys, mouse, named axes and gamepads, and also the places where one device shows
 * up as another, such as a finger acting as the mouse.
 */
#include "engine/input/InputState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Frame length in seconds for tests where the exact time does not matter. Touches report it back
// as deltaTime.
constexpr float kDt = 0.02f;

// GoogleTest builds a new fixture for each test, so input starts from its defaults and no held key
// or touch carries over.
class InputStateTest : public testing::Test {
protected:
    void Frame(float dt = kDt) { input.BeginFrame(dt); }
    // EXPECT_EQ records a failure but does not stop the helper, so GetTouch(0) is called even when
    // the count is wrong.
    const Touch& OnlyTouch() const {
        EXPECT_EQ(input.touchCount(), 1);
        return input.GetTouch(0);
    }

    InputState input;
};

TEST_F(InputStateTest, TouchPhasesAndDeltasAcrossFrames) {
    // The rows are one continuous gesture of finger 7 and depend on their order: each delta is
    // measured from the position the row before left behind.
    const struct {
        const char* step;
        std::function<void(InputState&)> inject;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
        float deltaTime;
    } steps[] = {
        {"down",
         [](InputState& in) {
             // A touch that has just begun has no earlier sample, so both its delta and its
             // deltaTime are zero.
             in.InjectTouchDown(7, {10, 20});
         },
         TouchPhase::Began,
         {10, 20},
         {0, 0},
         0.0f},
        {"move twice",
         [](InputState& in) {
             // Two moves within one frame merge into one: from (10, 20) to the last position (15,
             // 18) is (5, -2), and (12, 20) is not reported.
             in.InjectTouchMove(7, {12, 20});
             in.InjectTouchMove(7, {15, 18});
         },
         TouchPhase::Moved,
         {15, 18},
         {5, -2},
         kDt},
        {"no move", [](InputState&) {}, TouchPhase::Stationary, {15, 18}, {0, 0}, kDt},
        {"move to the same spot",
         [](InputState& in) {
             // The phase depends on real displacement, not on whether a move event came in, so
             // this still reads as Stationary.
             in.InjectTouchMove(7, {15, 18});
         },
         TouchPhase::Stationary,
         {15, 18},
         {0, 0},
         kDt},
        {"move then up",
         [](InputState& in) {
             // Ended takes precedence over Moved, but the last move is not lost: the position is
             // (16, 18) and the delta 16 - 15 = 1 in x.
             in.InjectTouchMove(7, {16, 18});
             in.InjectTouchUp(7);
         },
         TouchPhase::Ended,
         {16, 18},
         {1, 0},
         kDt},
    };
    for (const auto& s : steps) {
        s.inject(input);
        Frame();
        SCOPED_TRACE(s.step);
        const Touch& touch = OnlyTouch();
        EXPECT_EQ(touch.fingerId, 7);
        EXPECT_EQ(touch.phase, s.phase);
        EXPECT_EQ(touch.position, s.position);
        EXPECT_EQ(touch.deltaPosition, s.delta);
        EXPECT_FLOAT_EQ(touch.deltaTime, s.deltaTime);
    }
    // An ended touch stays readable for one frame and is dropped by the next.
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(InputStateTest, CanceledTouchEndsThenGoesAndOthersKeepTheirOrder) {
    input.InjectTouchDown(1, {0, 0});
    input.InjectTouchDown(2, {50, 50});
    Frame();
    // The canceled touch keeps index 0 for the frame that reports it. Finger 2 moves down to index
    // 0 only on the frame after.
    input.InjectTouchCancel(1);
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    Frame();
    EXPECT_EQ(OnlyTouch().fingerId, 2);
}

TEST_F(InputStateTest, TouchEventsForUnknownFingersAreIgnored) {
    // Neither finger ever went down. Such events must neither throw nor create a touch.
    input.InjectTouchMove(4, {1, 1});
    input.InjectTouchUp(4);
    input.InjectTouchCancel(5);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputStateTest, QuickTapsAtOneSpotCountUp) {
    for (int tap = 1; tap <= 3; ++tap) {
        // Down and up both arrive before the frame, yet the tap is still reported as one touch
        // with its count.
        input.InjectTouchDown(0, {100, 100});
        input.InjectTouchUp(0);
        Frame();
        EXPECT_EQ(OnlyTouch().tapCount, tap);
        // This extra frame lets the tap run its course, so the next pass sees one touch again. A
        // pass takes 2 x 0.02 = 0.04 seconds, short enough for the taps to chain.
        Frame();
    }
    // After a further full second the chain is broken, and a tap at the same spot counts from 1
    // again.
    Frame(1.0f);
    input.InjectTouchDown(0, {100, 100});
    Frame();
    EXPECT_EQ(OnlyTouch().tapCount, 1);
}

TEST_F(InputStateTest, GetTouchOutOfRangeNamesTheIndex) {
    input.InjectTouchDown(0, {1, 1});
    Frame();
    // With one touch down the only valid index is 0, so these are the nearest wrong values on
    // either side.
    for (const int index : {-1, 1}) {
        EXPECT_THAT([&] { input.GetTouch(index); },
                    ThrowsMessage<std::out_of_range>(HasSubstr("index")));
    }
}

// Each source, read as held / went down / went up.
struct ButtonSource {
    const char* name;
    // The flag is true for a press and false for a release.
    std::function<void(InputState&, bool)> press;
    std::function<bool(const InputState&)> held, down, up;
};

// The rows read the same state through different routes on purpose: a key by code and by name, a
// mouse button as KeyCode::Mouse1, a touch as the primary pointer and as mouse button 0. A route
// that disagrees with the others fails the shared tests below.
const ButtonSource kSources[] = {
    {"key", [](InputState& in, bool d) { in.InjectKey(KeyCode::Space, d); },
     [](const InputState& in) { return in.GetKey(KeyCode::Space); },
     [](const InputState& in) { return in.GetKeyDown("space"); },
     [](const InputState& in) {
         return in.GetKeyUp(KeyCode::Space);
     }},
    {"mouse button", [](InputState& in, bool d) { in.InjectMouseButton(1, d); },
     [](const InputState& in) { return in.GetMouseButton(1); },
     [](const InputState& in) { return in.GetKeyDown(KeyCode::Mouse1); },
     [](const InputState& in) {
         return in.GetMouseButtonUp(1);
     }},
    {"touch as primary pointer",
     [](InputState& in, bool d) {
         // The release must name the same finger as the press, since an up for an unknown finger
         // is ignored.
         d ? in.InjectTouchDown(0, {5, 5}) : in.InjectTouchUp(0);
     },
     [](const InputState& in) { return in.GetPrimaryPointer(); },
     [](const InputState& in) { return in.GetPrimaryPointerDown(); },
     [](const InputState& in) {
         return in.GetMouseButtonUp(0);
     }},
    {"gamepad button",
     [](InputState& in, bool d) { in.InjectGamepadButton(0, GamepadButton::South, d); },
     [](const InputState& in) { return in.GetGamepadButton(0, GamepadButton::South); },
     [](const InputState& in) { return in.GetGamepadButtonDown(0, GamepadButton::South); },
     [](const InputState& in) {
         return in.GetGamepadButtonUp(0, GamepadButton::South);
     }},
};

struct Reading {
    bool held, down, up;
    // Compares all three flags, so one check catches a missing edge as well as a surplus one.
    friend bool operator==(const Reading&, const Reading&) = default;
    // GoogleTest uses this operator to print the flags by name when a comparison fails.
    friend std::ostream& operator<<(std::ostream& os, const Reading& r) {
        return os << "held " << r.held << " down " << r.down << " up " << r.up;
    }
};

Reading Read(const ButtonSource& source, const InputState& in) {
    return {source.held(in), source.down(in), source.up(in)};
}

TEST_F(InputStateTest, PressAndReleaseGiveOneEdgeEachOnTheirFrames) {
    for (const ButtonSource& source : kSources) {
        SCOPED_TRACE(source.name);
        // A state of its own for each source keeps one source's presses out of the next one's
        // readings.
        InputState in;
        // The pad has to be connected before the press, because buttons of an unconnected pad are
        // ignored. The other sources do not need it.
        in.InjectGamepadConnected(0, true);
        source.press(in, true);
        in.BeginFrame(kDt);
        // The down edge comes together with held. On release the up edge comes on the first frame
        // where held is false.
        EXPECT_EQ(Read(source, in), (Reading{true, true, false}));
        in.BeginFrame(kDt);
        EXPECT_EQ(Read(source, in), (Reading{true, false, false}));
        source.press(in, false);
        in.BeginFrame(kDt);
        EXPECT_EQ(Read(source, in), (Reading{false, false, true}));
        in.BeginFrame(kDt);
        EXPECT_EQ(Read(source, in), (Reading{false, false, false}));
    }
}

TEST_F(InputStateTest, TapsBetweenTwoFramesAreNeverLost) {
    for (const ButtonSource& source : kSources) {
        SCOPED_TRACE(source.name);
        InputState in;
        in.InjectGamepadConnected(0, true);
        // All four transitions are queued before the first frame.
        for (int tap = 0; tap < 2; ++tap) {
            source.press(in, true);
            source.press(in, false);
        }
        // The state plays back one transition per frame: two taps take four frames, and the fifth
        // is at rest. Applying them all at once would end in the released state and hide both
        // taps.
        const Reading expected[] = {{true, true, false},
                                    {false, false, true},
                                    {true, true, false},
                                    {false, false, true},
                                    {false, false, false}};
        for (const Reading& reading : expected) {
            in.BeginFrame(kDt);
            EXPECT_EQ(Read(source, in), reading);
        }
    }
}

TEST_F(InputStateTest, AnyKeyCoversKeysAndMouseButtons) {
    EXPECT_FALSE(input.anyKey());
    input.InjectMouseButton(2, true);
    Frame();
    EXPECT_TRUE(input.anyKey());
    EXPECT_TRUE(input.anyKeyDown());
    // With no new event the button is still held, but its down edge has passed.
    Frame();
    EXPECT_TRUE(input.anyKey());
    EXPECT_FALSE(input.anyKeyDown());
}

TEST_F(InputStateTest, InvalidKeysAndButtonsAreRejected) {
    // Key names are case-sensitive: "space" is known and "Space" is not. The message repeats the
    // name as given.
    EXPECT_THAT([&] { input.GetKey("Space"); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("Space")));
    // Out-of-range buttons throw both when injected and when queried; 7 lies just above Mouse6 and
    // -1 just below Mouse0.
    EXPECT_THAT([&] { input.InjectMouseButton(7, true); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("button")));
    EXPECT_THAT([&] { input.GetMouseButton(-1); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("button")));
    // Unlike a bad button number, None is accepted and has no effect.
    input.InjectKey(KeyCode::None, true); // keys the backend does not know
    Frame();
    EXPECT_FALSE(input.anyKey());
}

TEST_F(InputStateTest, FirstFingerDrivesTheMouseUntilItLifts) {
    input.InjectTouchDown(1, {10, 10});
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vector3(10, 10, 0));
    // The pointer jumps to where the finger lands, but that jump must not count as motion.
    EXPECT_EQ(input.mouseDelta(), Vector2(0, 0));

    // The second finger lands far away, so any influence on the pointer would show. The delta is
    // finger 1 alone: (14, 13) - (10, 10) = (4, 3).
    input.InjectTouchDown(2, {90, 90});
    input.InjectTouchMove(1, {14, 13});
    Frame();
    EXPECT_EQ(input.primaryPointerPosition(), Vector2(14, 13));
    EXPECT_EQ(input.mouseDelta(), Vector2(4, 3));

    input.InjectTouchUp(1);
    Frame();
    EXPECT_TRUE(input.GetPrimaryPointerUp());
    Frame(); // the second finger does not take over mid-press
    EXPECT_FALSE(input.GetPrimaryPointer());
    // Finger 2 is still down at (90, 90), yet the pointer stays where finger 1 lifted.
    EXPECT_EQ(input.mousePosition(), Vector3(14, 13, 0));
}

TEST_F(InputStateTest, TouchesLeaveTheMouseAloneWhenEmulationIsOff) {
    // Turns off only the mouse emulation. The touch itself is still counted, while the pointer
    // keeps the injected mouse position.
    input.simulateMouseWithTouches = false;
    input.InjectMousePosition({300, 200});
    input.InjectTouchDown(1, {10, 10});
    Frame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_FALSE(input.GetPrimaryPointer());
    EXPECT_EQ(input.mousePosition(), Vector3(300, 200, 0));
}

TEST_F(InputStateTest, MouseMotionAxesComeFromPositionAndRawMotionOrRawMotionAloneWhenLocked) {
    input.InjectMousePosition({100, 100});
    Frame();
    EXPECT_EQ(input.mouseDelta(), Vector2()) << "the first position is no motion";
    input.InjectMousePosition({120, 90});
    Frame();
    EXPECT_EQ(input.mouseDelta(), Vector2(20, -10));
    // The mouse axes are the pixel delta times 0.1: 20 gives 2.0 and -10 gives -1.0.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse Y"), -1.0f);

    input.InjectMouseMotion({30, -20}); // scripted motion turns a view with the cursor free
    Frame();
    EXPECT_EQ(input.mouseDelta(), Vector2(30, -20));
    EXPECT_EQ(input.mousePosition(), Vector3(120, 90, 0)) << "the pointer stays put";
    input.InjectMousePosition({125, 90});
    input.InjectMouseMotion({1, 2});
    Frame();
    // Both kinds of motion add up: the position moved by (5, 0) and the raw motion is (1, 2),
    // which makes (6, 2).
    EXPECT_EQ(input.mouseDelta(), Vector2(6, 2));

    // Under lock, raw motion alone is enough for a delta. The two events sum to (5, 5), and the
    // axis reads 5 x 0.1 = 0.5.
    input.cursorLockState = CursorLockMode::Locked;
    input.InjectMouseMotion({3, 4});
    input.InjectMouseMotion({2, 1});
    Frame();
    EXPECT_EQ(input.mouseDelta(), Vector2(5, 5));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.5f);
    Frame();
    // Mouse axes are not smoothed: without motion they are exactly zero on the next frame.
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f);
}

TEST_F(InputStateTest, WheelCountsNotchesForOneFrame) {
    input.InjectMouseWheel({0, 1});
    input.InjectMouseWheel({1, 2});
    Frame();
    // Wheel events within a frame are summed per component. The axis takes the vertical part, so 3
    // notches give 0.3.
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(1, 3));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.3f);
    Frame();
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputStateTest, HorizontalSmoothsAtThreeUnitsPerSecondAndSnapsThroughZero) {
    // Each frame lasts 0.1 seconds, so at 3 units per second the smoothed value moves by 0.3. The
    // rows build on one another.
    const struct {
        const char* step;
        std::function<void(InputState&)> inject;
        float raw;
        float smoothed;
    } steps[] = {
        {"hold right", [](InputState& in) { in.InjectKey(KeyCode::D, true); }, 1.0f, 0.3f},
        {"keep holding", [](InputState&) {}, 1.0f, 0.6f},
        {"reverse",
         [](InputState& in) {
             // On reversal the value first drops from 0.6 to zero and then takes its step, giving
             // -0.3. Without the snap it would read 0.3.
             in.InjectKey(KeyCode::D, false);
             in.InjectKey(KeyCode::LeftArrow, true);
         },
         -1.0f, -0.3f},
        {"both", [](InputState& in) { in.InjectKey(KeyCode::RightArrow, true); }, 0.0f, 0.0f},
        {"left only", [](InputState& in) { in.InjectKey(KeyCode::RightArrow, false); }, -1.0f,
         -0.3f},
        {"hold long", [](InputState&) {}, -1.0f, -0.6f},
        {"release", [](InputState& in) { in.InjectKey(KeyCode::LeftArrow, false); }, 0.0f, -0.3f},
    };
    for (const auto& s : steps) {
        s.inject(input);
        // Opposite keys cancel to a raw 0. Releasing the last key does not snap: the value returns
        // by the same step, from -0.6 to -0.3.
        Frame(0.1f);
        SCOPED_TRACE(s.step);
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), s.raw);
        EXPECT_NEAR(input.GetAxis("Horizontal"), s.smoothed, 1e-5f);
    }
    // A 10 second frame allows a step of 30 units, so this checks that the value stops exactly at
    // its target and does not overshoot.
    Frame(10.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    input.InjectKey(KeyCode::W, true);
    Frame(10.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
}

TEST_F(InputStateTest, UnknownAxisNamesTheAxis) {
    EXPECT_THAT([&] { input.GetAxis("Jump"); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("Jump")));
    // Axis names are case-sensitive too: "Mouse X" exists, "mouse x" does not.
    EXPECT_THAT([&] { input.GetAxisRaw("mouse x"); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("mouse x")));
}

TEST_F(InputStateTest, StickDeadZoneAndTriggers) {
    input.InjectGamepadConnected(0, true);
    Frame();
    // Small stick values, here 0.05 and -0.1, read as zero, while larger ones come through without
    // rescaling. Triggers have no dead zone, so 0.05 survives. Out-of-range input is clamped: a
    // stick at 3.0 reads 1, a trigger at -1.0 reads 0.
    const struct {
        GamepadAxis axis;
        float injected;
        float read;
    } cases[] = {
        {GamepadAxis::LeftX, 0.05f, 0.0f},        {GamepadAxis::LeftY, -0.1f, 0.0f},
        {GamepadAxis::RightX, 0.5f, 0.5f},        {GamepadAxis::RightY, -0.8f, -0.8f},
        {GamepadAxis::LeftX, 3.0f, 1.0f},         {GamepadAxis::LeftTrigger, 0.05f, 0.05f},
        {GamepadAxis::RightTrigger, -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        input.InjectGamepadAxis(0, c.axis, c.injected);
        Frame();
        EXPECT_FLOAT_EQ(input.GetGamepadAxis(0, c.axis), c.read) << c.injected;
    }
}

TEST_F(InputStateTest, GamepadsComeAndGo) {
    input.InjectGamepadButton(2, GamepadButton::North, true); // not connected yet: ignored
    input.InjectGamepadConnected(2, true);
    input.InjectGamepadConnected(0, true);
    Frame();
    // The pads were connected as 2, then 0, but the list comes back in ascending order.
    EXPECT_EQ(input.connectedGamepads(), (std::vector<int>{0, 2}));
    EXPECT_FALSE(input.GetGamepadButton(2, GamepadButton::North));

    input.InjectGamepadButton(2, GamepadButton::North, true);
    input.InjectGamepadAxis(2, GamepadAxis::LeftX, 0.7f);
    Frame();
    EXPECT_TRUE(input.GetGamepadButtonDown(2, GamepadButton::North));

    // The button and the stick are still held here. Disconnecting must clear both, and reading a
    // pad that is gone gives rest values and does not throw.
    input.InjectGamepadConnected(2, false);
    Frame();
    EXPECT_FALSE(input.IsGamepadConnected(2));
    EXPECT_FALSE(input.GetGamepadButton(2, GamepadButton::North));
    EXPECT_EQ(input.GetGamepadAxis(2, GamepadAxis::LeftX), 0.0f);
    EXPECT_EQ(input.connectedGamepads(), (std::vector<int>{0}));

    input.InjectGamepadConnected(2, true);
    Frame(); // a pad that comes back starts at rest
    EXPECT_FALSE(input.GetGamepadButton(2, GamepadButton::North));
    EXPECT_THAT([&] { input.InjectGamepadConnected(-1, true); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("pad")));
}

TEST_F(InputStateTest, JoystickKeysFollowAnyConnectedPad) {
    // Joystick keys name a button without naming a pad: JoystickButton0 stands for South and
    // JoystickButton14 for DpadRight on any connected pad.
    constexpr KeyCode kSouth = KeyCode::JoystickButton0;
    constexpr KeyCode kDpadRight = KeyCode::JoystickButton14;
    input.InjectGamepadConnected(0, true);
    input.InjectGamepadConnected(3, true);
    Frame();
    EXPECT_FALSE(input.GetKey(kSouth));

    input.InjectGamepadButton(3, GamepadButton::South, true);
    input.InjectGamepadButton(0, GamepadButton::DpadRight, true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(kSouth));
    EXPECT_TRUE(input.GetKey(kDpadRight));
    EXPECT_TRUE(input.GetKey("joystick button 0"));
    EXPECT_TRUE(input.anyKey());

    input.InjectGamepadButton(0, GamepadButton::South, true); // a second pad: no new edge
    Frame();
    EXPECT_TRUE(input.GetKey(kSouth));
    EXPECT_FALSE(input.GetKeyDown(kSouth));

    // One pad leaves and the other releases in the same frame. South is then held by none, so the
    // key gets its up edge.
    input.InjectGamepadConnected(3, false);
    input.InjectGamepadButton(0, GamepadButton::South, false);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(kSouth));
    input.InjectGamepadConnected(0, false); // a pad that goes takes its buttons along
    Frame();
    EXPECT_TRUE(input.GetKeyUp(kDpadRight));
    EXPECT_FALSE(input.GetKey(kDpadRight));
    // These keys are derived from the pads, so injecting them directly is refused.
    EXPECT_THAT([&] { input.InjectKey(kSouth, true); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("JoystickButton0")));
}

TEST_F(InputStateTest, GamepadAxesByNameReadThePadThatDeflectsMost) {
    EXPECT_EQ(input.GetAxis("Gamepad LeftX"), 0.0f) << "no pad";
    input.InjectGamepadConnected(0, true);
    input.InjectGamepadConnected(1, true);
    input.InjectGamepadAxis(0, GamepadAxis::LeftX, 0.4f);
    input.InjectGamepadAxis(1, GamepadAxis::LeftX, -0.6f);
    input.InjectGamepadAxis(1, GamepadAxis::RightTrigger, 0.3f);
    input.InjectGamepadAxis(0, GamepadAxis::RightY, 0.05f); // inside the dead zone
    Frame();
    // Pads are compared by magnitude and the sign is kept: -0.6 on pad 1 beats 0.4 on pad 0.
    EXPECT_FLOAT_EQ(input.GetAxis("Gamepad LeftX"), -0.6f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Gamepad RightTrigger"), 0.3f);
    EXPECT_EQ(input.GetAxis("Gamepad RightY"), 0.0f);
    EXPECT_EQ(input.GetAxis("Gamepad LeftY"), 0.0f);
    EXPECT_THAT([&] { input.GetAxis("Gamepad leftx"); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("Gamepad leftx")));
}

TEST_F(InputStateTest, NegativeOrNanDeltaTimeIsRejected) {
    // NaN makes every ordered comparison false, so a plain check for dt < 0 would let it through.
    // It needs its own case.
    for (const float dt : {-0.01f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THAT([&] { input.BeginFrame(dt); },
                    ThrowsMessage<std::invalid_argument>(HasSubstr("unscaledDeltaTime")));
    }
}

} // namespace
} // namespace engine
