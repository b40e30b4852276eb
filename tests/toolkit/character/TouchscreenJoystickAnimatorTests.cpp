/*
 * Checks that the joystick's images follow its controller. Processing turns the touch into a start
 * position and a direction, and the next frame lets the animator place and colour the ring and the
 * knob from them, so each check needs touch, process and frame in that order. Without deflection
 * both images take the hidden colour; with it they get back the colours captured at the first run.
 */
#include "toolkit/character/TouchscreenJoystickAnimator.h"

#include "engine/ui/Image.h"
#include "tests/toolkit/character/TouchscreenFixture.h"
#include "toolkit/character/TouchscreenGraphics.h"

namespace toolkit {
namespace {

// A joystick on the left half (its rectangle centred at (250, 250) pixels) drawn by a red ring
// 80 wide, centred in the area, with a blue knob centred in the ring.
class TouchscreenJoystickAnimatorTest : public testing::TouchscreenFixture {
protected:
    TouchscreenJoystickAnimatorTest() {
        ring = &Control<engine::Image>("Ring", {0.5f, 0.5f}, {0.5f, 0.5f}, &joystick.transform());
        ring->rectTransform().sizeDelta = {80, 80};
        ring->color = engine::Color::red();
        knob = &Control<engine::Image>("Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, &ring->transform());
        knob->rectTransform().sizeDelta = {30, 30};
        knob->color = engine::Color::blue();
        animator = &joystick.sceneObject().AddComponent<TouchscreenJoystickAnimator>();
        // The images, their colours and the controller must be in place before the first frame,
        // when the animator captures them.
        animator->Base = ring;
        animator->Button = knob;
        animator->Controller = &joystick;
        Frame();
    }

    TouchscreenJoystickController& joystick =
        Control<TouchscreenJoystickController>("Joystick", {0, 0}, {0.5f, 1});
    engine::Image* ring = nullptr;
    engine::Image* knob = nullptr;
    TouchscreenJoystickAnimator* animator = nullptr;
};

TEST_F(TouchscreenJoystickAnimatorTest, CapturesColoursAndRectanglesAtFirstRun) {
    // These are the colours the animator kept; the ring itself already has the hidden colour after
    // the constructor's frame.
    EXPECT_EQ(animator->baseColor(), engine::Color::red());
    EXPECT_EQ(animator->buttonColor(), engine::Color::blue());
    EXPECT_EQ(animator->joystickRect().get(), joystick.rectTransform().get());
    EXPECT_EQ(animator->canvas().get(), canvas);
}

TEST_F(TouchscreenJoystickAnimatorTest, ShownWhereTheFingerWentDownOnlyWhileDeflected) {
    EXPECT_EQ(ring->color, TouchscreenGraphics::kHidden);
    Down(0, {200, 200});
    joystick.Process();
    Frame();
    EXPECT_EQ(ring->color, TouchscreenGraphics::kHidden) << "a finger that has not moved";
    EXPECT_EQ(knob->color, TouchscreenGraphics::kHidden);
    Move(0, {230, 240});
    joystick.Process();
    Frame();
    EXPECT_EQ(ring->color, engine::Color::red());
    EXPECT_EQ(knob->color, engine::Color::blue());
    // The start (200, 200) less the area's centre (250, 250): the ring stays where the finger
    // landed, not where it is now.
    EXPECT_NEAR((ring->rectTransform().anchoredPosition - engine::Vector2(-50, -50)).magnitude(),
                0.0f, 1e-4f);
    // Measured from the ring's centre, since the knob is its child: 0.3 and 0.4 times 80 give 24
    // and 32.
    EXPECT_NEAR((knob->rectTransform().anchoredPosition - engine::Vector2(24, 32)).magnitude(),
                0.0f, 1e-4f)
        << "direction (0.3, 0.4) times the ring's width";
}

} // namespace
} // namespace toolkit
