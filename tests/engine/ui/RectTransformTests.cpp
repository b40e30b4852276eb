/*
 * Checks how anchors, pivot, offset and size turn into screen rectangles, and how screen points
 * turn back into local ones. A table drives the plain cases through one parameterised test;
 * separate tests cover nesting, screen resizing, depth and canvases placed in the world. Most of
 * them build a box in a test scene of 800 x 600 and ask for its screen rectangle straight after a
 * change, with no frame stepped between, so the layout has to be brought up to date by the query
 * itself.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using test::RectLayout;

struct LayoutCase {
    const char* name;
    // In order: lower anchor, upper anchor, pivot, anchored position, size delta. The size delta
    // is added to the span between the anchors, so it is the full size when they coincide and a
    // negative margin when they are stretched.
    RectLayout layout;
    // Screen pixels per canvas unit; the layout is in units, the expected rectangle in pixels.
    float scaleFactor;
    Rect expected; // screen pixels from the bottom-left (screen 800 x 600)
};

// Worked example, "scaled x2, stretched": the canvas is 800 / 2 = 400 units wide, less 100 leaves
// 300 units or 600 pixels, centred with 100 pixels at each side. For "top-right corner", x is 800
// - 10 - 100 = 690 and y is 600 - 10 - 50 = 540.
const LayoutCase kCases[] = {
    {"centred",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
     1.0f,
     {350, 275, 100, 50}},
    {"offset from the centre",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}},
     1.0f,
     {380, 255, 100, 50}},
    {"pivot at the bottom-left",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}},
     1.0f,
     {400, 300, 100, 50}},
    {"top-right corner, pivot top-right",
     {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
     1.0f,
     {690, 540, 100, 50}},
    {"stretched with margins",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}},
     1.0f,
     {20, 10, 760, 580}},
    {"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}}, 1.0f, {0, 5, 800, 80}},
    {"scaled x2, centred",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50}},
     2.0f,
     {320, 250, 200, 100}},
    {"scaled x2, top-left anchored",
     {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 25}},
     2.0f,
     {20, 530, 100, 50}},
    {"scaled x2, stretched",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, 0}},
     2.0f,
     {100, 0, 600, 600}},
};

class RectLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, ScreenRectangle) {
    const LayoutCase& c = GetParam();
    test::UiTestScene ui(800, 600);
    // The default canvas has no scaler of its own setting here, so each case adds one, even at a
    // factor of 1.
    auto& scaler = ui.canvasObject.AddComponent<CanvasScaler>();
    scaler.scaleFactor = c.scaleFactor;
    SceneObject& object = ui.Rect("Box", c.layout);
    const Rect r = object.GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, RectLayoutTest, testing::ValuesIn(kCases), [](const auto& test) {
    std::string name = test.param.name;
    for (char& ch : name) {
        // Test names cannot hold spaces or commas: "scaled x2, centred" becomes
        // "scaled_x2__centred". Case names must still differ after this. The cast is needed
        // because isalnum is undefined for negative values.
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
});

TEST(RectTransformTest, NestedRectanglesFollowParentSizeScaleAndLaterChanges) {
    test::UiTestScene ui(800, 600);
    SceneObject& panel = ui.Rect("Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    SceneObject& child =
        ui.Rect("Child", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, &panel);
    auto& childRect = *child.GetComponent<RectTransform>();
    // The child is 20 smaller than its 200 x 100 parent and centred in it, so it sits 10 inside
    // each edge.
    EXPECT_EQ(childRect.GetScreenRect(), Rect(110, 110, 180, 80));

    // The parent's scale (a tween's) scales the child about the parent's pivot.
    panel.transform().SetLocalScale(Vector3(0.5f, 0.5f, 1));
    // The pivot at (100, 100) stays put while the inset of 10 and the size of 180 x 80 are halved.
    EXPECT_EQ(childRect.GetScreenRect(), Rect(105, 105, 90, 40));

    // A change of the parent's size after the first layout still reaches the child.
    panel.transform().SetLocalScale(Vector3::one());
    panel.GetComponent<RectTransform>()->sizeDelta = Vector2(400, 100);
    EXPECT_EQ(childRect.GetScreenRect(), Rect(110, 110, 380, 80));
}

TEST(RectTransformTest, ScreenSizeChangesRelayoutTheCanvas) {
    test::UiTestScene ui(800, 600);
    auto& rect = *ui.Rect("TopRight", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}})
                      .GetComponent<RectTransform>();
    EXPECT_EQ(rect.GetScreenRect(), Rect(790, 590, 10, 10));
    ui.world.screen().width = 1024;
    ui.world.screen().height = 768;
    // Anchored to the top-right corner, the box moves with it: 1024 - 10 = 1014 and 768 - 10 =
    // 758.
    EXPECT_EQ(rect.GetScreenRect(), Rect(1014, 758, 10, 10));
}

TEST(RectTransformTest, AnchoredPosition3DKeepsTheLocalDepth) {
    test::UiTestScene ui(800, 600);
    auto& rect = *ui.Rect("Box", {}).GetComponent<RectTransform>();
    rect.SetAnchoredPosition3D(Vector3(5, 6, 7));
    EXPECT_EQ(rect.anchoredPosition, Vector2(5, 6));
    EXPECT_EQ(rect.anchoredPosition3D(), Vector3(5, 6, 7));
    // The transform's local position is read only after this call, which carries the anchored
    // position into it.
    rect.SyncLayoutUpward();
    EXPECT_EQ(rect.transform().localPosition(), Vector3(5, 6, 7));
}

TEST(RectTransformUtilityTest, OverlayScreenPointToLocalPoint) {
    test::UiTestScene ui(800, 600);
    ui.canvasObject.AddComponent<CanvasScaler>().scaleFactor = 2.0f;
    auto& rect = *ui.Rect("Box", {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {100, 100}})
                      .GetComponent<RectTransform>();
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {110, 120}, nullptr, local));
    // At two pixels per unit the box starts at pixel (100, 100), so (110, 120) is (10, 20) pixels
    // in, or (5, 10) units. It ends at pixel 300, and x = 99 falls just outside.
    EXPECT_TRUE(Approximately(local, Vector2(5, 10), 1e-3f));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {110, 120}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {99, 120}, nullptr));
}

TEST(RectTransformUtilityTest, WorldCanvasThroughTheCamera) {
    test::UiTestScene ui(800, 600);
    SceneObject& eye = ui.world.scene().CreateObject("Camera");
    eye.SetTag("MainCamera");
    auto& camera = eye.AddComponent<Camera>();
    // A 2 x 2 metre canvas 10 m in front of the camera, facing it.
    SceneObject& menu = ui.world.scene().CreateObject("Menu");
    auto& canvas = menu.AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    auto& rect = canvas.rectTransform();
    rect.sizeDelta = Vector2(200, 200);
    menu.transform().SetPosition(Vector3(0, 0, 10));
    menu.transform().SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));

    const Rect screen = rect.GetScreenRect();
    EXPECT_NEAR(screen.center().x, 400.0f, 1e-2f);
    EXPECT_NEAR(screen.center().y, 300.0f, 1e-2f);
    // 200 units at a scale of 0.01 make 2 metres, so the canvas's top-right corner is at (1, 1,
    // 10) in the world.
    const Vector3 corner = camera.WorldToScreenPoint(Vector3(1, 1, 10));
    EXPECT_NEAR(screen.xMax(), corner.x, 1e-2f);

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rect, Vector2(corner.x, corner.y), &camera, local));
    // The way back gives canvas units from the central pivot: half of 200 on each axis.
    EXPECT_TRUE(Approximately(local, Vector2(100, 100), 1e-2f));
}

} // namespace
} // namespace engine
