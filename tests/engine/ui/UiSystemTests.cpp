/*
 * Checks what the interface hands to the 2D overlay, and that incremental layout agrees with a
 * full one. The drawing tests build canvases, call Draw and inspect the recorded quads: their
 * order, corners, colours and clipping. The layout tests start from one prepared scene, apply a
 * single change, run a frame and compare the positions with those from laying out every canvas
 * again. Comparing against a full layout means that no case has to spell out its expected
 * coordinates.
 */
#include "engine/ui/UiSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/render/Overlay2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class UiSystemTest : public testing::Test {
protected:
    // Clears first, so the quads belong to this call alone. It returns the member itself, so a
    // reference taken from an earlier call shows the new contents after the next one. The tests
    // run no world frame before calling it, so Draw has to give correct rectangles without one.
    Overlay2D& Draw() {
        overlay.Clear();
        UiSystem::Current().Draw(overlay);
        return overlay;
    }
    test::UiTestScene ui{800, 600};
    Overlay2D overlay;
};

TEST_F(UiSystemTest, OverlayImagesBecomeScreenQuadsInHierarchyOrder) {
    ui.canvasObject.AddComponent<CanvasScaler>().scaleFactor = 2.0f;
    auto& back = ui.Widget<Image>("Back", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}});
    back.color = Color::red();
    ui.Widget<Image>("Front", {}).color = Color::blue();
    const auto& quads = Draw().screenQuads();
    ASSERT_EQ(quads.size(), 2u);
    // Canvas units times the scale of 2: (10, 20) becomes (20, 40), and the far corner (110, 70)
    // becomes (220, 140).
    EXPECT_EQ(quads[0].corners[0].position, Vector2(20, 40));
    EXPECT_EQ(quads[0].corners[2].position, Vector2(220, 140));
    EXPECT_EQ(quads[0].corners[0].color, Color::red());
    EXPECT_EQ(quads[1].corners[0].color, Color::blue()) << "later siblings draw on top";
    EXPECT_FALSE(quads[0].clipped);
}

TEST_F(UiSystemTest, MasksClipAndGroupsFade) {
    SceneObject& view = ui.Rect("View", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    view.AddComponent<Image>();
    view.AddComponent<Mask>().showMaskGraphic = false;
    view.AddComponent<CanvasGroup>().alpha = 0.5f;
    // The default 100 x 100 item is centred in the 200 x 100 view and fits inside it, so being
    // marked as clipped comes from the mask and not from any overlap with its edge.
    ui.Widget<Image>("Item", {}, &view);
    const auto& quads = Draw().screenQuads();
    ASSERT_EQ(quads.size(), 1u) << "the mask's own graphic is hidden";
    EXPECT_TRUE(quads[0].clipped);
    EXPECT_EQ(quads[0].clip, Rect(100, 100, 200, 100));
    EXPECT_FLOAT_EQ(quads[0].corners[0].color.a, 0.5f);
    // Each clip that was pushed must be popped again, or it would go on cutting whatever is drawn
    // next.
    EXPECT_EQ(overlay.clipDepth(), 0);
}

TEST_F(UiSystemTest, CanvasesDrawByKindThenSortingOrder) {
    SceneObject& top = ui.world.scene().CreateObject("Top");
    top.AddComponent<Canvas>().sortingOrder = 3;
    // Created before the red image but expected after it, so the order cannot come from when the
    // images were made.
    ui.Widget<Image>("OnTop", {}, &top).color = Color::green();
    ui.Widget<Image>("Below", {}).color = Color::red();

    SceneObject& menu = ui.world.scene().CreateObject("Menu");
    auto& world = menu.AddComponent<Canvas>();
    world.renderMode = Canvas::RenderMode::WorldSpace;
    // Two units by one, centred on (0, 1, 5), which gives the corners (-1, 0.5, 5) and (1, 1.5, 5)
    // expected below.
    world.rectTransform().sizeDelta = Vector2(2, 1);
    menu.transform().SetPosition(Vector3(0, 1, 5));
    ui.Widget<Image>("Card", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &menu);

    Draw();
    ASSERT_EQ(overlay.screenQuads().size(), 2u);
    EXPECT_EQ(overlay.screenQuads()[0].corners[0].color, Color::red());
    EXPECT_EQ(overlay.screenQuads()[1].corners[0].color, Color::green());
    ASSERT_EQ(overlay.worldQuads().size(), 1u);
    EXPECT_TRUE(Approximately(overlay.worldQuads()[0].corners[0], Vector3(-1, 0.5f, 5)));
    EXPECT_TRUE(Approximately(overlay.worldQuads()[0].corners[2], Vector3(1, 1.5f, 5)));
}

TEST_F(UiSystemTest, CanvasesDrawInHierarchyOrderWhicheverWasEnabledFirst) {
    auto addCanvas = [&](const char* name, Color color) -> Canvas& {
        SceneObject& object = ui.world.scene().CreateObject(name);
        auto& canvas = object.AddComponent<Canvas>();
        ui.Widget<Image>(std::string(name) + "Image", {}, &object).color = color;
        return canvas;
    };
    Canvas& a = addCanvas("A", Color::red());
    Canvas& b = addCanvas("B", Color::green());
    Canvas& c = addCanvas("C", Color::blue());
    auto colours = [&] {
        std::vector<Color> drawn;
        for (const auto& quad : Draw().screenQuads()) {
            drawn.push_back(quad.corners[0].color);
        }
        return drawn;
    };
    using testing::ElementsAre;
    a.SetEnabled(false);
    EXPECT_THAT(colours(), ElementsAre(Color::green(), Color::blue()));
    a.SetEnabled(true); // enabled last, still first in the hierarchy
    // The root order is now C, the fixture's own canvas, A, B. The fixture's canvas holds no image
    // and so adds no colour to the list.
    c.transform().SetAsFirstSibling();
    EXPECT_THAT(colours(), ElementsAre(Color::blue(), Color::red(), Color::green()));
    b.sceneObject().SetActive(false);
    // The object is gone as soon as this returns, so c must not be used afterwards. B is only
    // inactive, which covers the other way for a canvas to drop out.
    DestroyImmediate(c.sceneObject());
    EXPECT_THAT(colours(), ElementsAre(Color::red()));
    // The point is the centre of the screen, where the default layout puts the image of every one
    // of the three canvases, so a canvas that was still registered would add a hit.
    EXPECT_TRUE(ui.events().RaycastAll({400, 300}).size() == 1u) << "only A is hit";
}

// An overlay canvas (800 x 600, scaler at 1) holding Panel (top-right, pivot
// at its bottom-left) > Child (stretched inside with margins) > Grandchild
// (bottom-left corner), a hidden panel with a child, a group object without a
// rectangle holding Loose, and a second canvas Other with Item; laid out once.
struct LayoutScene {
    LayoutScene() {
        // The members have already built the tree by now; hiding this branch before the first
        // frame means no frame has laid out HiddenChild while it was showing.
        hidden.SetActive(false);
        Frame();
    }
    void Frame() { ui.world.Frame(test::UiTestScene::kDt); }
    // Also called for HiddenChild while its parent is inactive, so it relies on Find returning
    // inactive objects. The name must exist, because the result is dereferenced unchecked.
    RectTransform& RectOf(const char* name) {
        return *ui.world.scene().Find(name)->GetComponent<RectTransform>();
    }
    Vector3 At(const char* name) { return RectOf(name).transform().localPosition(); }
    // Keyed by name, so names must be unique in the scene, or one object would hide another's
    // position. Positions are local: moving a parent alone does not change a child's entry.
    std::map<std::string, Vector3> Positions() {
        std::map<std::string, Vector3> positions;
        for (SceneObject* object : ui.world.scene().AllObjects()) {
            positions[object->name()] = object->transform().localPosition();
        }
        return positions;
    }
    // What laying out every canvas from scratch gives.
    std::map<std::string, Vector3> FullLayout() {
        for (Canvas* canvas : ui.world.scene().FindComponents<Canvas>(true)) {
            canvas->rectTransform().SyncLayoutUpward();
            canvas->rectTransform().SyncLayoutDownward();
        }
        return Positions();
    }

    test::UiTestScene ui{800, 600};
    CanvasScaler& scaler = ui.canvasObject.AddComponent<CanvasScaler>();
    // The anchor is the canvas's top-right corner at (800, 600), so the panel's bottom-left lands
    // at (500, 400) and its top-right at (700, 500).
    SceneObject& panel = ui.Rect("Panel", {{1, 1}, {1, 1}, {0, 0}, {-300, -200}, {200, 100}});
    SceneObject& child =
        ui.Rect("Child", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, &panel);
    SceneObject& grandchild =
        ui.Rect("Grandchild", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}}, &child);
    SceneObject& hidden = ui.Rect("Hidden", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100}});
    SceneObject& hiddenChild =
        ui.Rect("HiddenChild", {{0, 0}, {0, 0}, {0, 0}, {1, 1}, {10, 10}}, &hidden);
    SceneObject& group = ui.world.scene().CreateObject("Group", &ui.canvasObject.transform());
    SceneObject& loose = ui.Rect("Loose", {{0, 0}, {0, 0}, {0, 0}, {7, 7}, {10, 10}}, &group);
    SceneObject& other = ui.world.scene().CreateObject("Other");
    Canvas& otherCanvas = other.AddComponent<Canvas>();
    SceneObject& item = ui.Rect("Item", {{0, 0}, {0, 0}, {0, 0}, {3, 3}, {10, 10}}, &other);
};

// One case of the layout test: apply changes the scene, and the test then runs the frame that has
// to pick the change up.
struct LayoutChange {
    const char* name;
    const char* moves; // an element the change must move, or nullptr
    std::function<void(LayoutScene&)> apply;
};
// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const LayoutChange& change, std::ostream* out) {
    *out << change.name;
}

class UiLayoutTest : public testing::TestWithParam<LayoutChange> {};

TEST_P(UiLayoutTest, TheNextFrameLaysOutWhatTheChangeMoves) {
    const LayoutChange& change = GetParam();
    LayoutScene scene;
    const auto before = scene.Positions();
    change.apply(scene);
    scene.Frame();
    // Copied before FullLayout runs, because that lays out the same scene and would overwrite any
    // stale position. The earlier check against moves guards against a change that does nothing,
    // for which the comparison would pass trivially.
    const auto framed = scene.Positions();
    if (change.moves) {
        EXPECT_NE(framed.at(change.moves), before.at(change.moves)) << change.moves;
    }
    EXPECT_EQ(framed, scene.FullLayout()) << "the frame left something stale";
}

const LayoutChange kChanges[] = {
    {"ParentSize", "Grandchild",
     [](LayoutScene& s) {
         // The change must travel two levels. Child grows from 180 x 80 to 280 x 130, so its
         // bottom-left corner, where Grandchild hangs, moves away from its central pivot.
         s.RectOf("Panel").sizeDelta = {300, 150};
     }},
    {"ParentPivot", "Child",
     [](LayoutScene& s) {
         // Local positions count from the parent's pivot, so Child goes from (100, 50) to (-100,
         // -50) though its own values stay the same.
         s.RectOf("Panel").pivot = {1, 1};
     }},
    {"AnchoredPosition", "Child",
     [](LayoutScene& s) {
         s.RectOf("Child").anchoredPosition = {4, 0};
     }},
    {"Anchors", "Child",
     [](LayoutScene& s) {
         s.RectOf("Child").anchorMax = {0.5f, 1};
     }},
    {"OverwrittenPosition", nullptr,
     [](LayoutScene& s) {
         // The frame must put the element back where it was, so there is no movement to name; the
         // comparison with the full layout catches a position left at 999.
         s.grandchild.transform().SetLocalPosition({999, 999, 0});
     }},
    {"ReparentedToAnotherCanvas", "Child",
     [](LayoutScene& s) {
         s.child.transform().SetParent(&s.item.transform());
     }},
    {"ReparentedIntoHiddenThenShown", "Child",
     [](LayoutScene& s) {
         s.child.transform().SetParent(&s.hidden.transform());
         s.hidden.SetActive(true);
     }},
    {"ChangedWhileHiddenThenShown", "HiddenChild",
     [](LayoutScene& s) {
         // Made while the element is inactive, so the change must still take effect once the
         // branch is shown.
         s.RectOf("HiddenChild").anchoredPosition = {9, 9};
         s.hidden.SetActive(true);
     }},
    {"RectangleAddedAbove", "Loose",
     [](LayoutScene& s) {
         // Loose used to sit under an object without a rectangle; giving Group one changes what
         // Loose is placed against.
         s.group.AddComponent<RectTransform>();
     }},
    {"ScreenSize", "Panel",
     [](LayoutScene& s) {
         s.ui.world.screen().width = 1024;
     }},
    {"ScaleFactor", "Panel",
     [](LayoutScene& s) {
         // At scale 2 the 800 x 600 screen is only 400 x 300 canvas units, which moves the
         // top-right corner that Panel is anchored to.
         s.scaler.scaleFactor = 2.0f;
     }},
    {"ChangedWhileCanvasDisabled", "Item",
     [](LayoutScene& s) {
         s.otherCanvas.SetEnabled(false);
         // This frame passes with the canvas off, and so does the one after the change, so
         // enabling the canvas has to make up for both.
         s.Frame();
         s.RectOf("Item").anchoredPosition = {30, 30};
         s.Frame();
         s.otherCanvas.SetEnabled(true);
     }},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, UiLayoutTest, testing::ValuesIn(kChanges),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace engine
