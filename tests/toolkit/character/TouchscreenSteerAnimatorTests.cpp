/*
 * Checks that the wheel image follows the steer controller. Processing turns the finger's
 * horizontal offset from its start into an axis, and the next frame lets the animator put the
 * wheel at that start, turned in proportion to the axis. The landing has to be processed before
 * the move, and a frame has to run before the wheel is read.
 */
#include "toolkit/character/TouchscreenSteerAnimator.h"

#include "engine/ui/Image.h"
#include "tests/toolkit/character/TouchscreenFixture.h"
#include "toolkit/character/TouchscreenGraphics.h"

namespace toolkit {
namespace {

// A steering strip along the bottom fifth of the right half (centred at (750, 50) pixels) drawn
// by a green wheel centred in it.
class TouchscreenSteerAnimatorTest : public testing::TouchscreenFixture {
protected:
    TouchscreenSteerAnimatorTest() {
        wheel = &Control<engine::Image>("Wheel", {0.5f, 0.5f}, {0.5f, 0.5f}, &steer.transform());
        wheel->color = engine::Color::green();
        animator = &steer.sceneObject().AddComponent<TouchscreenSteerAnimator>();
        // Wired up, with the wheel already green, before the first frame captures its colour and
        // hides it.
        animator->Steer = wheel;
        animator->Controller = &steer;
        Frame();
    }

    TouchscreenSteerController& steer =
        Control<TouchscreenSteerController>("Steer", {0.5f, 0}, {1, 0.2f});
    engine::Image* wheel = nullptr;
    TouchscreenSteerAnimator* animator = nullptr;
};

TEST_F(TouchscreenSteerAnimatorTest, TheWheelSitsAtTheStartTurnedByTheAxis) {
    EXPECT_EQ(animator->steerColor(), engine::Color::green());
    EXPECT_EQ(animator->steerRect().get(), steer.rectTransform().get());
    EXPECT_EQ(wheel->color, TouchscreenGraphics::kHidden);
    Down(0, {700, 50});
    steer.Process();
    Move(0, {750, 50});
    steer.Process();
    Frame();
    EXPECT_EQ(wheel->color, engine::Color::green());
    // The start (700, 50) less the strip's centre (750, 50); the finger's present position plays
    // no part.
    EXPECT_NEAR((wheel->rectTransform().anchoredPosition - engine::Vector2(-50, 0)).magnitude(),
                0.0f, 1e-4f);
    EXPECT_NEAR(wheel->transform().localEulerAngles().z, 22.5f, 1e-3f) << "axis 0.5 of 45 degrees";
    Move(0, {650, 50});
    steer.Process();
    Frame();
    // The axis is now -0.5, a turn of -22.5 degrees, which reads back as 337.5.
    EXPECT_NEAR(wheel->transform().localEulerAngles().z, 360.0f - 22.5f, 1e-3f);
}

} // namespace
} // namespace toolkit
