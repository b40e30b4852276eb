/*
 * Checks how a finger on the strip becomes an axis from -1 to 1: its horizontal offset from the
 * start, at 0.01 per pixel, with the height ignored. Unlike the joystick, the steer forgets its
 * start when no finger is left, going back to (0, 0).
 */
#include "toolkit/character/TouchscreenSteerController.h"

#include "tests/toolkit/character/TouchscreenFixture.h"

namespace toolkit {
namespace {

// A steering strip along the bottom fifth of the right half.
class TouchscreenSteerControllerTest : public testing::TouchscreenFixture {
protected:
    TouchscreenSteerController& steer =
        Control<TouchscreenSteerController>("Steer", {0.5f, 0}, {1, 0.2f});

    float Axis() { return steer.VirtualInput->Axis; }
};

TEST_F(TouchscreenSteerControllerTest, TheAxisIsTheHorizontalOffsetFromTheStartClamped) {
    steer.Process();
    EXPECT_EQ(Axis(), 0.0f);
    EXPECT_EQ(steer.StartPosition(), engine::Vector2::zero()) << "no finger, start (0, 0)";
    Down(0, {700, 50});
    steer.Process();
    EXPECT_EQ(steer.StartPosition(), engine::Vector2(700, 50));
    EXPECT_EQ(Axis(), 0.0f);
    // With the start at x 700, 750 gives 0.5 at either height, 990 would give 2.9 and is cut to 1,
    // and 520 would give -1.8 and is cut to -1. Inversion flips the sign.
    const struct {
        engine::Vector2 at;
        bool invert;
        float axis;
    } cases[] = {{{750, 50}, false, 0.5f}, {{750, 90}, false, 0.5f},  {{640, 10}, false, -0.6f},
                 {{990, 50}, false, 1.0f}, {{520, 50}, false, -1.0f}, {{750, 50}, true, -0.5f},
                 {{640, 50}, true, 0.6f}};
    for (const auto& c : cases) {
        steer.Invert = c.invert;
        // The same finger stays down, so each case is measured from (700, 50) and not from the
        // previous one.
        Move(0, c.at);
        steer.Process();
        EXPECT_NEAR(Axis(), c.axis, 1e-6f) << "at " << c.at.x << ", " << c.at.y;
    }
}

TEST_F(TouchscreenSteerControllerTest, LiftingTheFingerResetsTheStartAndTheAxis) {
    Down(0, {700, 50});
    steer.Process();
    Move(0, {760, 50});
    steer.Process();
    EXPECT_TRUE(steer.IsActive());
    Up(0);
    Frame();
    steer.Process();
    EXPECT_EQ(Axis(), 0.0f);
    EXPECT_EQ(steer.StartPosition(), engine::Vector2::zero());
    EXPECT_FALSE(steer.IsActive());
}

} // namespace
} // namespace toolkit
