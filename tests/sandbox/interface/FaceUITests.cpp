/*
 * Checks how a menu turns away from the main camera and, in follow mode, how it stays beside an
 * object and within the screen. The fixture places a tagged camera, a target object and a tilted
 * menu, and AddFace attaches the component under test. Most checks advance the world one step and
 * then read the menu's transform, while the edge cases project its corners back to pixels.
 */
#include "sandbox/interface/FaceUI.h"

#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
#include "sandbox/interface/UIMenu.h"

namespace sandbox {
namespace {

using engine::Vector3;

class FaceUITest : public ::testing::Test {
protected:
    FaceUITest() {
        auto& eye = world.scene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 3, -10});
        eye.AddComponent<engine::Camera>();
        target = &world.scene().CreateObject("Prop");
        target->transform().SetPosition({4, 1, 0});
        menu = &world.scene().CreateObject("Menu");
        menu->transform().SetPosition({-2, 0, 0});
        // The 40 degree roll gives the upright check in follow mode something to correct.
        menu->transform().SetEulerAngles({0, 0, 40});
    }

    FaceUI& AddFace(bool follow) {
        // The menu is inactive while the fields are set, so the component does not start with the
        // target still unset.
        menu->SetActive(false);
        auto& face = menu->AddComponent<FaceUI>();
        face._zeroY = follow;
        face.TransformObject = &target->transform();
        menu->SetActive(true);
        return face;
    }

    engine::World world;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* menu = nullptr;
};

TEST_F(FaceUITest, MenuLooksAwayFromTheCamera) {
    AddFace(false);
    world.Step(1, 0.02f);
    // The direction from the camera to the menu. The menu's forward axis points along it, away
    // from the viewer.
    const Vector3 away = (menu->transform().position() - Vector3(0, 3, -10)).normalized();
    EXPECT_LT(Vector3::Distance(menu->transform().forward(), away), 1e-4f);
    EXPECT_EQ(menu->transform().position(), Vector3(-2, 0, 0));
}

TEST_F(FaceUITest, FollowModeKeepsTheMenuUprightAboveTheObject) {
    AddFace(true);
    // Moved after the component started, so the step has to use the current position. The menu
    // keeps an offset of (1, 2, 0): (5, 2, 0) gives (6, 4, 0).
    target->transform().SetPosition({5, 2, 0});
    world.Step(1, 0.02f);
    EXPECT_EQ(menu->transform().position(), Vector3(6, 4, 0));
    EXPECT_NEAR(menu->transform().eulerAngles().z, 0.0f, 1e-3f);
}

// A 500 x 100 menu at the prop menus' scale, following an object at the view's edges.
class FaceUIEdgeTest : public FaceUITest, public ::testing::WithParamInterface<Vector3> {};

TEST_P(FaceUIEdgeTest, FollowModeKeepsTheMenuOnTheScreen) {
    world.screen().width = 1280;
    world.screen().height = 720;
    auto& rect = menu->AddComponent<engine::RectTransform>();
    rect.sizeDelta = {500, 100};
    // Scales the 500 x 100 rectangle to 3 x 0.6 world units.
    menu->transform().SetLocalScale({0.006f, 0.006f, 0.006f});
    AddFace(true);
    target->transform().SetPosition(GetParam());
    world.Step(1, 0.02f);
    // The bounds start inverted, so the first corner replaces both and the others can only widen
    // them.
    engine::Vector2 low(1e9f, 1e9f);
    engine::Vector2 high(-1e9f, -1e9f);
    for (const Vector3& corner : rect.GetWorldCorners()) {
        const Vector3 point = engine::Camera::main()->WorldToScreenPoint(corner);
        const engine::Vector2 pixel(point.x, point.y);
        low = engine::Vector2::Min(low, pixel);
        high = engine::Vector2::Max(high, pixel);
    }
    const engine::Rect onScreen = engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    // Half a pixel of slack on each side allows for rounding in the projection.
    EXPECT_GE(onScreen.xMin(), -0.5f);
    EXPECT_LE(onScreen.xMax(), 1280.5f);
    EXPECT_GE(onScreen.yMin(), -0.5f);
    EXPECT_LE(onScreen.yMax(), 720.5f);
    EXPECT_NEAR(menu->transform().position().z, 0.0f, 1e-3f) << "in its depth plane";
}

// Left, right, top and bottom, then a corner where both axes need correcting at once.
INSTANTIATE_TEST_SUITE_P(Edges, FaceUIEdgeTest,
                         ::testing::Values(Vector3(-11, 1, 0), Vector3(9, 1, 0),
                                           Vector3(0, 7.5f, 0), Vector3(0, -6, 0),
                                           Vector3(9, 7.5f, 0)));

TEST_F(FaceUITest, AMenuWellInsideTheScreenIsNotMoved) {
    world.screen().width = 1280;
    world.screen().height = 720;
    menu->AddComponent<engine::RectTransform>().sizeDelta = {500, 100};
    menu->transform().SetLocalScale({0.006f, 0.006f, 0.006f});
    AddFace(true);
    world.Step(1, 0.02f);
    // The plain follow offset from the target at (4, 1, 0), with no screen correction added.
    EXPECT_EQ(menu->transform().position(), Vector3(5, 3, 0));
}

// A prop's menu: closed, it is left as it is; opening turns it at once.
TEST_F(FaceUITest, AClosedMenuIsNotTurnedAndOpeningTurnsIt) {
    auto& uiMenu = target->AddComponent<UIMenu>();
    menu->transform().SetParent(&target->transform());
    auto& panel = world.scene().CreateObject("Panel");
    panel.transform().SetParent(&menu->transform());
    uiMenu.panel = &panel.AddComponent<engine::RectTransform>();
    // Only the panel is switched off. The menu object stays active, so the steps below do reach
    // its component, which must leave the rotation alone.
    panel.SetActive(false);
    AddFace(false);
    const engine::Quaternion closed = menu->transform().rotation();
    world.Step(3, 0.02f);
    EXPECT_EQ(menu->transform().rotation(), closed);
    uiMenu.Open();
    // No step runs after Open, so the turn must have happened within that call; waiting for the
    // next frame would show the menu at its old angle first.
    const Vector3 away = (menu->transform().position() - Vector3(0, 3, -10)).normalized();
    EXPECT_LT(Vector3::Distance(menu->transform().forward(), away), 1e-4f);
}

} // namespace
} // namespace sandbox
