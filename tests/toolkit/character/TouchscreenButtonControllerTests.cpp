/*
 * Follows a finger from the injected touch through the event system to the pressed state of the
 * button's virtual input, counting the press and release events on the way. Frames alone drive it;
 * no test calls a process method. A press shows in the frame the finger lands and a release one
 * frame after the lift, while hiding the layout releases at once. The counters run on through a
 * test, so later expectations include earlier presses.
 */
#include "toolkit/character/TouchscreenButtonController.h"

#include "engine/ui/Image.h"
#include "tests/toolkit/character/TouchscreenFixture.h"

namespace toolkit {
namespace {

// A button widget in the top right corner of a layout, with its controller beside it.
class TouchscreenButtonControllerTest : public testing::TouchscreenFixture {
protected:
    TouchscreenButtonControllerTest() {
        // The button's anchors are fractions of its parent, so the layout has to fill the canvas
        // for them to stay fractions of the screen.
        layout.AddComponent<engine::RectTransform>().StretchToParent();
        Control<engine::Image>("Jump", {0.8f, 0.6f}, {1, 1}, &layout.transform());
        engine::SceneObject& object = *world.scene().Find("Jump");
        object.AddComponent<engine::Button>();
        button = &object.AddComponent<TouchscreenButtonController>();
        // Watched before the first frame, so that no event can go uncounted.
        presses.Watch(button->VirtualInput->OnPress);
        releases.Watch(button->VirtualInput->OnRelease);
        Frame();
    }

    bool Pressed() const { return button->VirtualInput->isPressed(); }

    // The centre of the button, which spans 800 to 1000 across and 300 to 500 up.
    static constexpr engine::Vector2 kOnButton{900, 400};
    // Created under the canvas, which the base constructor has already set when this member is
    // initialised.
    engine::SceneObject& layout = world.scene().CreateObject("Layout", &canvas->transform());
    TouchscreenButtonController* button = nullptr;
    testing::EventCount presses;
    testing::EventCount releases;
};

TEST_F(TouchscreenButtonControllerTest, PressesAtOnceAndReleasesOneFrameAfterTheLift) {
    EXPECT_EQ(button->button().get(), button->sceneObject().GetComponent<engine::Button>());
    Down(0, kOnButton);
    EXPECT_TRUE(Pressed());
    EXPECT_EQ(presses.calls, 1);
    Frame(3);
    EXPECT_EQ(presses.calls, 1) << "held, not pressed again";
    Up(0);
    EXPECT_TRUE(Pressed()) << "still pressed in the frame of the lift";
    EXPECT_EQ(releases.calls, 0);
    Frame();
    EXPECT_FALSE(Pressed());
    EXPECT_EQ(releases.calls, 1);
    EXPECT_EQ(presses.calls, 1);
}

TEST_F(TouchscreenButtonControllerTest, ATapWithinOneFrameIsSeenPressedForAFrame) {
    // Both are queued before a single frame runs, so the finger lands and lifts within it.
    world.input().InjectTouchDown(0, kOnButton);
    world.input().InjectTouchUp(0);
    Frame();
    EXPECT_TRUE(Pressed());
    EXPECT_EQ(presses.calls, 1);
    Frame(2); // the event system hands the lift over in the frame after the tap
    EXPECT_FALSE(Pressed());
    EXPECT_EQ(releases.calls, 1);
    EXPECT_EQ(presses.calls, 1);
}

TEST_F(TouchscreenButtonControllerTest, AFingerOffTheButtonDoesNotPressIt) {
    Down(0, {100, 100});
    EXPECT_FALSE(Pressed());
    EXPECT_EQ(presses.calls, 0);
}

TEST_F(TouchscreenButtonControllerTest, HidingTheLayoutReleasesAHeldButtonAndNoPressSticks) {
    Down(0, kOnButton);
    layout.SetActive(false);
    // Checked without running a frame: the release comes from the hiding itself.
    EXPECT_FALSE(Pressed());
    EXPECT_EQ(releases.calls, 1);
    Up(0); // the lift reaches no hidden widget
    layout.SetActive(true);
    Frame(2);
    EXPECT_FALSE(Pressed());
    EXPECT_EQ(releases.calls, 1);

    // Hidden between the lift and its delayed release: the pending release is dropped.
    Down(1, kOnButton);
    // Runs only the frame of the lift, so the button is still pressed and hiding it brings the
    // second release; the frames after showing it again must not add a third.
    Up(1);
    layout.SetActive(false);
    EXPECT_EQ(releases.calls, 2);
    layout.SetActive(true);
    Frame(2);
    EXPECT_FALSE(Pressed());
    EXPECT_EQ(releases.calls, 2);
    EXPECT_EQ(presses.calls, 2);
}

} // namespace
} // namespace toolkit
