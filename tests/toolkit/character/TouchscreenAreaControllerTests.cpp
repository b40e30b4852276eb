/*
 * Checks how a control's rectangle decides which touch it takes, first with one containment test
 * and touch lookup, then with four controls sharing the screen. Anchors are fractions of the 1000
 * x 500 pixel screen. An injected touch takes effect at the next frame, and the joystick, steer
 * and trackpad compute only when processed, so the scenario runs inject, frame, process.
 */
#include "toolkit/character/TouchscreenAreaController.h"

#include "engine/ui/Image.h"
#include "tests/toolkit/character/TouchscreenFixture.h"
#include "toolkit/character/TouchscreenButtonController.h"
#include "toolkit/character/TouchscreenJoystickController.h"
#include "toolkit/character/TouchscreenSteerController.h"
#include "toolkit/character/TouchscreenTrackpadController.h"

namespace toolkit {
namespace {

using TouchscreenAreaControllerTest = testing::TouchscreenFixture;

TEST_F(TouchscreenAreaControllerTest, LowerEdgesBelongToTheAreaAndUpperEdgesDoNot) {
    // Covers pixels 250 to 500 across and 100 to 300 up, so the cases below probe exactly these
    // edges.
    const auto& area = Control<TouchscreenTrackpadController>("Area", {0.25f, 0.2f}, {0.5f, 0.6f});
    const engine::RectTransform& rect = *area.rectTransform();
    const engine::Vector2 screen(1000, 500);
    const struct {
        engine::Vector2 pixel;
        bool inside;
    } cases[] = {{{250, 100}, true},  {{499.9f, 299.9f}, true}, {{500, 200}, false},
                 {{300, 300}, false}, {{249.9f, 200}, false},   {{300, 99.9f}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(TouchscreenAreaController::Contains(rect, c.pixel, screen), c.inside)
            << c.pixel.x << ", " << c.pixel.y;
    }
    EXPECT_FALSE(area.FindTouch()) << "no finger on the screen";
    const engine::Touch empty = area.FindTouchOrEmpty();
    EXPECT_EQ(empty.position, engine::Vector2::zero());
    EXPECT_EQ(empty.deltaPosition, engine::Vector2::zero());
    EXPECT_EQ(empty.phase, engine::TouchPhase::Began);
    Down(3, {900, 400});
    Down(7, {300, 150});
    // Finger 3 is outside the area; 7 and 1 are both inside, and 7 wins by landing earlier
    // although 1 is the lower id.
    Down(1, {400, 200});
    EXPECT_EQ(area.FindTouch()->fingerId, 7) << "the first in the platform's order";
}

TEST_F(TouchscreenAreaControllerTest, SeveralFingersDriveSeveralControlsAtOnce) {
    auto& joystick = Control<TouchscreenJoystickController>("Joystick", {0, 0}, {0.5f, 1});
    auto& steer = Control<TouchscreenSteerController>("Steer", {0.5f, 0}, {1, 0.2f});
    auto& pad = Control<TouchscreenTrackpadController>("Trackpad", {0.5f, 0.2f}, {0.8f, 1});
    Control<engine::Image>("Jump", {0.8f, 0.6f}, {1, 1});
    world.scene().Find("Jump")->AddComponent<engine::Button>();
    auto& jump = world.scene().Find("Jump")->AddComponent<TouchscreenButtonController>();
    const auto processAll = [&] {
        joystick.Process();
        steer.Process();
        pad.Process();
    };
    world.input().InjectTouchDown(0, {200, 200});
    world.input().InjectTouchDown(1, {700, 50});
    world.input().InjectTouchDown(2, {600, 300});
    world.input().InjectTouchDown(3, {900, 400});
    Frame();
    // This pass must run while the touches are in their first frame, because the joystick and the
    // steer take their start positions then.
    processAll();
    world.input().InjectTouchMove(0, {230, 240});
    world.input().InjectTouchMove(1, {650, 50});
    world.input().InjectTouchMove(2, {610, 305});
    Frame();
    processAll();
    // The joystick's pull of (30, 40) and the steer's of -50 count 0.01 per pixel; the trackpad
    // passes on its raw pixel movement.
    EXPECT_NEAR((joystick.VirtualInput->Direction - engine::Vector2(0.3f, 0.4f)).magnitude(), 0.0f,
                1e-6f);
    EXPECT_NEAR(steer.VirtualInput->Axis, -0.5f, 1e-6f);
    EXPECT_EQ(pad.VirtualInput->Direction, engine::Vector2(10, 5));
    EXPECT_TRUE(jump.VirtualInput->isPressed());
}

} // namespace
} // namespace toolkit
