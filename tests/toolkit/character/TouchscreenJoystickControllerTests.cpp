/*
 * Drives the joystick with scripted fingers and reads the direction it leaves in its virtual
 * input. The start is taken when processing meets a touch in its first frame, which is why a
 * landing is processed before the finger moves. Later passes turn the pull from that start into a
 * direction, by default 0.01 per pixel, limited to length one. Without a finger in the area the
 * direction is zero but the start is kept.
 */
#include "toolkit/character/TouchscreenJoystickController.h"

#include "tests/toolkit/character/TouchscreenFixture.h"

namespace toolkit {
namespace {

// A joystick on the left half of the screen.
class TouchscreenJoystickControllerTest : public testing::TouchscreenFixture {
protected:
    TouchscreenJoystickController& joystick =
        Control<TouchscreenJoystickController>("Joystick", {0, 0}, {0.5f, 1});

    engine::Vector2 Direction() const { return joystick.VirtualInput->Direction; }
};

TEST_F(TouchscreenJoystickControllerTest, DeflectionFromWhereTheFingerWentDownClampedToLengthOne) {
    // The limit applies to the length, not to each axis: (-150, 200) scales to (-1.5, 2), of
    // length 2.5, and shrinks to (-0.6, 0.8). The pull (-60, -80) has length one exactly. All the
    // end points stay in the area; the leftmost, at x 0, is on its inclusive edge.
    const struct {
        engine::Vector2 pull; // pixels from where the finger went down
        engine::Vector2 direction;
    } cases[] = {{{300, 0}, {1, 0}},
                 {{30, 40}, {0.3f, 0.4f}},
                 {{-60, -80}, {-0.6f, -0.8f}},
                 {{-150, 200}, {-0.6f, 0.8f}},
                 {{0, 0}, {0, 0}}};
    int finger = 0;
    for (const auto& c : cases) {
        Down(finger, {150, 200});
        joystick.Process();
        EXPECT_EQ(joystick.StartPosition(), engine::Vector2(150, 200));
        EXPECT_EQ(Direction(), engine::Vector2::zero()) << "a finger that has not moved";
        // Active means deflected; a resting finger is not enough.
        EXPECT_FALSE(joystick.IsActive());
        Move(finger, engine::Vector2(150, 200) + c.pull);
        joystick.Process();
        EXPECT_NEAR((Direction() - c.direction).magnitude(), 0.0f, 1e-6f)
            << "pull " << c.pull.x << ", " << c.pull.y;
        Up(finger++);
    }
}

TEST_F(TouchscreenJoystickControllerTest, InversionAndSensitivityApplyPerAxis) {
    joystick.HorizontalInvert = true;
    joystick.VerticalSensitivity = 0.02f;
    Down(0, {100, 100});
    joystick.Process();
    // The pull is (30, 10): 30 times the default 0.01, inverted, gives -0.3, and 10 times 0.02
    // gives 0.2.
    Move(0, {130, 110});
    joystick.Process();
    EXPECT_NEAR((Direction() - engine::Vector2(-0.3f, 0.2f)).magnitude(), 0.0f, 1e-6f);
}

TEST_F(TouchscreenJoystickControllerTest, WithoutAFingerInItsAreaItRestsAndKeepsItsStart) {
    Down(0, {100, 100});
    joystick.Process();
    Move(0, {150, 100});
    joystick.Process();
    EXPECT_TRUE(joystick.IsActive());
    Move(0, {700, 100}); // out of the area: the finger no longer drives it
    joystick.Process();
    EXPECT_EQ(Direction(), engine::Vector2::zero());
    EXPECT_EQ(joystick.StartPosition(), engine::Vector2(100, 100));
    Down(1, {800, 300}); // a finger that lands outside never starts it
    joystick.Process();
    EXPECT_EQ(joystick.StartPosition(), engine::Vector2(100, 100));
}

TEST_F(TouchscreenJoystickControllerTest, OnlyTheFirstFingerInItsAreaDrivesIt) {
    Down(0, {100, 100});
    joystick.Process();
    Down(1, {300, 100});
    joystick.Process();
    // Only the second finger moves, so a joystick that followed it would show a direction other
    // than zero.
    Move(1, {350, 150});
    joystick.Process();
    EXPECT_EQ(Direction(), engine::Vector2::zero()) << "the second finger is ignored";
    EXPECT_EQ(joystick.StartPosition(), engine::Vector2(100, 100));
    // The start is taken only from a touch in its first frame, so the remaining finger is
    // measured from where the lifted one went down.
    Up(0);
    // The call above ran the frame of the lift; one more lets that touch go before the joystick
    // looks for a finger again.
    Frame();
    joystick.Process();
    // From (100, 100) to (350, 150) is (250, 50), which scales to (2.5, 0.5) and is cut to length
    // one.
    EXPECT_NEAR((Direction() - engine::Vector2(250, 50).normalized()).magnitude(), 0.0f, 1e-6f);
}

TEST_F(TouchscreenJoystickControllerTest, AControlWithoutARectangleIsAnErrorNamingIt) {
    // Created outside the fixture's helper, which would have added the rectangle.
    auto& bare = world.scene().CreateObject("Bare").AddComponent<TouchscreenJoystickController>();
    try {
        bare.Process();
        // Reached only if nothing was thrown; catching by hand lets the whole message be compared.
        ADD_FAILURE() << "expected an error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "TouchscreenJoystickController on \"Bare\" has no RectTransform "
                                   "to take its screen area from");
    }
}

} // namespace
} // namespace toolkit
