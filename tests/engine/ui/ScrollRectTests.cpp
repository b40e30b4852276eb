/*
 * Drives a scrolling list with injected touches, frame by frame, and checks where its content ends
 * up. The fixture builds the viewport and the list, links them and runs one frame before a test
 * starts. The tests then cover dragging, inertia, both ways of treating the ends, taps on a button
 * inside the list, replaced content and normalized positions. With 1000 units of content in a view
 * of 200, the content's y runs from 0 at the top to 800 at the bottom.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// A 300 x 200 viewport at the screen's centre over a 300 x 1000 list whose
// top starts at the viewport's top; vertical scrolling only.
class ScrollRectTest : public testing::Test {
protected:
    ScrollRectTest() {
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        scroll.content = Ref<RectTransform>(content.GetComponent<RectTransform>());
        scroll.horizontal = false;
        content.AddComponent<Image>();
        ui.world.Frame(ui.kDt);
    }
    float contentY() const { return content.GetComponent<RectTransform>()->anchoredPosition.y; }
    // Drags a finger from `from` by `dy` pixels in steps of `step` per frame, then lifts it.
    void Drag(Vector2 from, float dy, float step) {
        // The step must be non-zero and have the sign of dy, or the loop never ends or drags the
        // wrong way. The distance should be a multiple of the step: 100 by 20 moves the finger in
        // five frames, while 100 by 30 would stop at 90. The small tolerance keeps rounding from
        // losing the last step.
        auto& input = ui.world.input();
        input.InjectTouchDown(0, from);
        ui.world.Frame(ui.kDt);
        for (float moved = step; std::abs(moved) <= std::abs(dy) + 1e-3f; moved += step) {
            input.InjectTouchMove(0, from + Vector2(0, moved));
            ui.world.Frame(ui.kDt);
        }
        input.InjectTouchUp(0);
        ui.world.Frame(ui.kDt);
    }

    // The members below are built in this order, each from the ones before it: scene, view,
    // scroller, content.
    test::UiTestScene ui{800, 600};
    SceneObject& view =
        ui.Rect("View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    SceneObject& content =
        ui.Rect("Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}}, &view);
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFinger) {
    ui.world.input().InjectTouchDown(0, {400, 300});
    ui.world.Frame(ui.kDt);
    ui.world.input().InjectTouchMove(0, {400, 320});
    ui.world.Frame(ui.kDt);
    ui.world.input().InjectTouchMove(0, {400, 380});
    ui.world.Frame(ui.kDt);
    // The full 80 pixels count, including the first 20 that began the drag. The finger is still
    // down, so the drag goes on.
    EXPECT_FLOAT_EQ(contentY(), 80.0f);
    EXPECT_TRUE(scroll.dragging());
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndDecays) {
    Drag({400, 250}, 100, 20);
    const float released = contentY();
    ui.world.Step(10, ui.kDt);
    const float later = contentY();
    EXPECT_GT(later, released + 10.0f) << "the list keeps moving after release";
    const float speed = scroll.velocity().y;
    ui.world.Step(10, ui.kDt);
    EXPECT_LT(scroll.velocity().y, speed);
    ui.world.Step(600, ui.kDt);
    // Exactly zero, so the decay ends in a stop and does not just become very small.
    EXPECT_EQ(scroll.velocity().y, 0.0f);
    EXPECT_LE(contentY(), 800.0f) << "it stops within the range";
}

TEST_F(ScrollRectTest, ElasticPullsPastTheEndWithResistanceAndSpringsBack) {
    Drag({400, 300}, -100, -25); // pulling down past the top end
    // Between -100 and 0: the content follows the finger past the end, but by less than the finger
    // moved.
    EXPECT_LT(contentY(), 0.0f);
    EXPECT_GT(contentY(), -100.0f) << "stretching resists";
    ui.world.Step(120, ui.kDt);
    EXPECT_NEAR(contentY(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEnds) {
    scroll.movementType = ScrollRect::MovementType::Clamped;
    Drag({400, 300}, -100, -25);
    EXPECT_FLOAT_EQ(contentY(), 0.0f);
    Drag({400, 200}, 1000, 50); // far past the bottom end
    ui.world.Step(60, ui.kDt);
    EXPECT_FLOAT_EQ(contentY(), 800.0f);
    // Normalized y is 1 at the top and 0 at the bottom.
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.0f, 1e-4f);
}

TEST_F(ScrollRectTest, ADragFromAButtonScrollsInsteadOfClicking) {
    auto& button =
        ui.Widget<Button>("Item", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}}, &content);
    button.sceneObject().AddComponent<Image>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // The button lies 10 to 90 below the content's top, which is at y = 400 on the screen, so 350
    // is its centre.
    Drag({400, 350}, 60, 20);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(contentY(), 40.0f);
    // Clears the speed left by the drag; otherwise the list could slide on while the button is
    // being tapped.
    scroll.StopMovement();
    content.GetComponent<RectTransform>()->anchoredPosition = Vector2::zero();
    ui.TapCentreOf(button.sceneObject());
    EXPECT_EQ(clicks, 1) << "a tap without moving still clicks";
}

TEST_F(ScrollRectTest, ContentCanBeReplacedAndTheViewDisabled) {
    SceneObject& other = ui.Rect("Other", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400}}, &view);
    other.AddComponent<Image>();
    scroll.content = Ref<RectTransform>(other.GetComponent<RectTransform>());
    Drag({400, 300}, 60, 20);
    EXPECT_GT(other.GetComponent<RectTransform>()->anchoredPosition.y, 40.0f);
    EXPECT_FLOAT_EQ(contentY(), 0.0f);
    scroll.SetEnabled(false);
    // Read straight after disabling. The drag below takes five frames, so the equality also shows
    // that leftover inertia no longer moves the content.
    const float before = other.GetComponent<RectTransform>()->anchoredPosition.y;
    Drag({400, 300}, 60, 20);
    EXPECT_FLOAT_EQ(other.GetComponent<RectTransform>()->anchoredPosition.y, before);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
    scroll.SetNormalizedPosition(Vector2(0, 0.25f));
    // (1 - 0.25) * 800 = 600.
    EXPECT_FLOAT_EQ(contentY(), 600.0f);
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.25f, 1e-5f);
}

} // namespace
} // namespace engine
