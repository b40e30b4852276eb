/*
 * Lays text out into a mesh and checks wrapping, alignment, styles and empty input from the glyph
 * quads alone. Expected widths are measured with the text's own preferred size where possible, and
 * the other checks allow some slack, so they don't hang on exact font metrics. The fixture's label
 * is 80 x 100 units around a central pivot.
 */
#include "engine/ui/Text.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Corners 0 and 2 are the bottom-left and top-right, which is enough for upright quads. With no
// quads the box stays inverted.
Rect Bounds(const UiMesh& mesh) {
    Vector2 low(1e9f, 1e9f);
    Vector2 high(-1e9f, -1e9f);
    for (const UiQuad& quad : mesh.quads()) {
        low = Vector2::Min(low, quad.position[0]);
        high = Vector2::Max(high, quad.position[2]);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

// Distinct glyph baselines, from the bottoms of letters without descenders.
std::size_t Rows(const UiMesh& mesh) {
    std::set<int> rows;
    for (const UiQuad& quad : mesh.quads()) {
        rows.insert(static_cast<int>(std::lround(quad.position[0].y / 4.0f)));
    }
    return rows.size();
}

class TextTest : public testing::Test {
protected:
    UiMesh Layout() {
        UiMesh mesh;
        text.Populate(mesh);
        return mesh;
    }
    test::UiTestScene ui{800, 600};
    Text& text =
        ui.Widget<Text>("Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 100}});
};

TEST_F(TextTest, WrapsAtSpacesWithinTheWidth) {
    text.fontSize = 20;
    text.text = "aaa aaa";
    const float twoWords = text.preferredSize().x;
    // Just too narrow for two words on a line.
    text.rectTransform().sizeDelta = Vector2(twoWords - 1.0f, 100.0f);
    text.text = "aaa aaa aaa";
    // Two words no longer fit by a single unit, so each of the three takes its own line.
    EXPECT_EQ(Rows(Layout()), 3u);
    EXPECT_LE(Bounds(Layout()).width, twoWords - 1.0f);
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Rows(Layout()), 1u);
    EXPECT_GT(Bounds(Layout()).width, twoWords);
    text.text = "aaa\nbbb";
    EXPECT_EQ(Rows(Layout()), 2u) << "line breaks hold without wrapping";
}

TEST_F(TextTest, AlignsTheBlockInItsRectangle) {
    text.text = "ab";
    text.fontSize = 20;
    const Rect area = text.rectTransform().rect();
    text.alignment = TextAnchor::UpperLeft;
    Rect b = Bounds(Layout());
    EXPECT_NEAR(b.xMin(), area.xMin(), 3.0f);
    // The ink may start up to 10 below the top edge, since a line's height leaves room above its
    // letters.
    EXPECT_NEAR(b.yMax(), area.yMax() - 5.0f, 5.0f);
    text.alignment = TextAnchor::LowerRight;
    b = Bounds(Layout());
    EXPECT_NEAR(b.xMax(), area.xMax(), 3.0f);
    EXPECT_NEAR(b.yMin(), area.yMin(), 6.0f);
    text.alignment = TextAnchor::MiddleCenter;
    b = Bounds(Layout());
    EXPECT_NEAR(b.center().x, area.center().x, 2.0f);
    EXPECT_NEAR(b.center().y, area.center().y, 4.0f);
}

TEST_F(TextTest, BoldIsWiderAndTheCanvasScaleKeepsUnits) {
    text.text = "Spawn";
    text.fontSize = 20;
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    const float regular = text.preferredSize().x;
    text.fontStyle = FontStyle::Bold;
    EXPECT_GT(text.preferredSize().x, regular);
    // At twice the pixels per unit the glyphs are baked twice as big but measure the same.
    text.fontStyle = FontStyle::Normal;
    // Added after the first measurement, so the same text is measured at both scales.
    ui.canvasObject.AddComponent<CanvasScaler>().scaleFactor = 2.0f;
    EXPECT_NEAR(text.preferredSize().x, regular, regular * 0.05f);
    // 20 units at two pixels per unit need glyphs of 40 pixels.
    EXPECT_EQ(text.font().Atlas(40).pixelSize, 40);
}

TEST_F(TextTest, EmptyOrNonPositiveSizeDrawsNothing) {
    text.text = "";
    EXPECT_TRUE(Layout().quads().empty());
    text.text = "x";
    // The text is not empty now, so the size alone must stop the drawing.
    text.fontSize = 0;
    EXPECT_TRUE(Layout().quads().empty());
    // A positive size again, so that the next check depends on the bytes only.
    text.fontSize = 12;
    text.text = "\xff\xfe"; // malformed UTF-8 still draws (replacement glyphs)
    EXPECT_FALSE(Layout().quads().empty());
}

} // namespace
} // namespace engine
