/*
 * Checks that the trackpad reports a finger's pixel movement in the current frame, scaled per
 * axis. It measures from no start position and limits no length, so a landing need not be
 * processed before the finger moves.
 */
#include "toolkit/character/TouchscreenTrackpadController.h"

#include "tests/toolkit/character/TouchscreenFixture.h"

namespace toolkit {
namespace {

// A trackpad on the right half of the screen.
class TouchscreenTrackpadControllerTest : public testing::TouchscreenFixture {
protected:
    TouchscreenTrackpadController& pad =
        Control<TouchscreenTrackpadController>("Trackpad", {0.5f, 0}, {1, 1});

    engine::Vector2 Direction() { return pad.VirtualInput->Direction; }
};

TEST_F(TouchscreenTrackpadControllerTest, TheDirectionIsTheFingersMovementOfThisFrame) {
    Down(0, {600, 200});
    pad.Process();
    EXPECT_EQ(Direction(), engine::Vector2::zero()) << "no movement in the first frame";
    Move(0, {620, 190});
    pad.Process();
    EXPECT_EQ(Direction(), engine::Vector2(20, -10));
    // No frame has run in between, so the movement is still the same; reading it does not use it
    // up.
    pad.Process();
    EXPECT_EQ(Direction(), engine::Vector2(20, -10)) << "every step of the frame reads it";
    Frame();
    pad.Process();
    EXPECT_EQ(Direction(), engine::Vector2::zero()) << "a still finger";
    // The jump of 880 pixels is not reported, because the touch is judged by where it is now.
    Move(0, {1500, 190}); // off the screen: not in the area
    pad.Process();
    EXPECT_EQ(Direction(), engine::Vector2::zero());
}

TEST_F(TouchscreenTrackpadControllerTest, SensitivityAndInversionScaleWithoutClamping) {
    pad.HorizontalInvert = true;
    pad.VerticalSensitivity = 0.5f;
    Down(0, {600, 200});
    // The movement is (200, 100): x is only inverted, y is halved.
    Move(0, {800, 300});
    pad.Process();
    EXPECT_EQ(Direction(), engine::Vector2(-200, 50));
}

} // namespace
} // namespace toolkit
