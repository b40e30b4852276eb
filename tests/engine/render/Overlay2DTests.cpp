/*
 * Checks how Overlay2D gives a quad the clip rectangle in force when it is added: nested
 * rectangles intersect, and a pop brings the outer one back.
 */
#include <gtest/gtest.h>

#include "engine/render/Overlay2D.h"

namespace engine {
namespace {

TEST(Overlay2DTest, ClipRectanglesNestByIntersection) {
    Overlay2D overlay;
    const OverlayVertex corners[4] = {};
    overlay.AddQuad(corners, nullptr);
    overlay.PushClipRect(Rect(0, 0, 100, 100));
    overlay.PushClipRect(Rect(50, 80, 100, 100));
    overlay.AddQuad(corners, nullptr);
    overlay.PopClipRect();
    overlay.AddQuad(corners, nullptr);
    overlay.PushClipRect(Rect(200, 200, 10, 10)); // outside: nothing shows
    overlay.AddQuad(corners, nullptr);
    const auto& quads = overlay.screenQuads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FALSE(quads[0].clipped);
    // x from 50 to 150 is cut at 100, leaving 50; y from 80 to 180 leaves 20.
    EXPECT_EQ(quads[1].clip, Rect(50, 80, 50, 20));
    EXPECT_EQ(quads[2].clip, Rect(0, 0, 100, 100));
    EXPECT_EQ(quads[3].clip.width * quads[3].clip.height, 0.0f);
    overlay.Clear();
    EXPECT_EQ(overlay.clipDepth(), 0);
}

} // namespace
} // namespace engine
