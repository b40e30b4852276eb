#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "engine/render/Overlay2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class UiSystemTest : public testing::Test {
protected:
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
    ui.Widget<Image>("Item", {}, &view);
    const auto& quads = Draw().screenQuads();
    ASSERT_EQ(quads.size(), 1u) << "the mask's own graphic is hidden";
    EXPECT_TRUE(quads[0].clipped);
    EXPECT_EQ(quads[0].clip, Rect(100, 100, 200, 100));
    EXPECT_FLOAT_EQ(quads[0].corners[0].color.a, 0.5f);
    EXPECT_EQ(overlay.clipDepth(), 0);
}

TEST_F(UiSystemTest, CanvasesDrawByKindThenSortingOrder) {
    SceneObject& top = ui.world.scene().CreateObject("Top");
    top.AddComponent<Canvas>().sortingOrder = 3;
    ui.Widget<Image>("OnTop", {}, &top).color = Color::green();
    ui.Widget<Image>("Below", {}).color = Color::red();

    SceneObject& menu = ui.world.scene().CreateObject("Menu");
    auto& world = menu.AddComponent<Canvas>();
    world.renderMode = Canvas::RenderMode::WorldSpace;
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

} // namespace
} // namespace engine
