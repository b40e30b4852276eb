/*
 * Checks immediate-mode labels by stepping a real world and reading back the quads left in the
 * render system's overlay. A component counts its own OnGUI calls and prints the count, so one
 * label shows both how often the pass ran and what it drew. Label rectangles are given from the
 * top-left, while the overlay's quads are measured from the bottom-left.
 */
#include "engine/ui/GUI.h"

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

class FrameCounter final : public Component, public IGuiDrawer {
public:
    GUIStyle style;
    int frames = 0;
    void OnGUI() override {
        GUI::Label(Rect(10, 20, 200, 40), "FPS " + std::to_string(++frames), style);
    }
};

// Starts from an inverted box so that the first corner sets both ends; with no quads the result
// stays inverted.
Rect Bounds(const Overlay2D& overlay) {
    Vector2 low(1e9f, 1e9f);
    Vector2 high(-1e9f, -1e9f);
    for (const auto& quad : overlay.screenQuads()) {
        for (const OverlayVertex& v : quad.corners) {
            low = Vector2::Min(low, v.position);
            high = Vector2::Max(high, v.position);
        }
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

TEST(GUITest, LabelDrawsInATopLeftRectangleEachFrame) {
    World world;
    world.screen().width = 640;
    world.screen().height = 480;
    auto& counter = world.scene().CreateObject("Counter").AddComponent<FrameCounter>();
    counter.style.fontSize = 24;
    counter.style.color = Color::yellow();
    world.Step(2, 0.02f);
    EXPECT_EQ(counter.frames, 2);

    const Overlay2D& overlay = world.GetOrAddSystem<RenderSystem>().overlay();
    // Two frames ran but four quads remain, so the overlay holds the last frame's label alone.
    ASSERT_EQ(overlay.screenQuads().size(), 4u) << "a quad per glyph of \"FPS 2\" but the space";
    const Rect drawn = Bounds(overlay);
    // 20 pixels below the top edge, the text's top (its ascent) is at 460 at most.
    EXPECT_GE(drawn.xMin(), 10.0f);
    EXPECT_LE(drawn.yMax(), 460.0f);
    EXPECT_GT(drawn.yMax(), 440.0f);
    EXPECT_EQ(overlay.screenQuads().front().corners[0].color, Color::yellow());

    // Bold glyphs are wider.
    const float regular = drawn.width;
    counter.style.bold = true;
    world.Step(1, 0.02f);
    EXPECT_GT(Bounds(world.GetOrAddSystem<RenderSystem>().overlay()).width, regular);
}

TEST(GUITest, LabelOutsideTheGuiPassIsAnError) {
    World world;
    // The world is never stepped, so no GUI pass is open here.
    EXPECT_THROW(GUI::Label(Rect(0, 0, 10, 10), "x"), std::logic_error);
}

} // namespace
} // namespace engine
