/*
 * Builds line ribbons as seen from a camera and checks their shape, colours and bounds. Each test
 * sets the points of a line and calls BuildRibbon, which fills the lists with a pair of vertices
 * for each point.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

TEST(LineRendererTest, RibbonFacesTheCameraWithWidthsAndColoursAlongIt) {
    World world;
    auto& camera = world.scene().CreateObject("Camera").AddComponent<Camera>();
    camera.transform().SetPosition({0, 0, -10});
    auto& line = world.scene().CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    line.startWidth = 1;
    line.endWidth = 0;
    line.startColor = Color::red();
    line.endColor = Color::blue();
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;
    line.BuildRibbon(camera, vertices, indices);
    ASSERT_EQ(vertices.size(), 6u);
    // Two segments of two triangles each, with three indices per triangle.
    EXPECT_EQ(indices.size(), 12u);
    // Seen from -z the ribbon spreads along y, by half the width each side.
    EXPECT_TRUE(Approximately(vertices[0].position, {0, 0.5f, 0}) ||
                Approximately(vertices[0].position, {0, -0.5f, 0}));
    // The middle point is halfway along the line, so its width is halfway from 1 to 0 and its
    // colour an even mix of red and blue.
    EXPECT_NEAR(Vector3::Distance(vertices[2].position, vertices[3].position), 0.5f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(vertices[4].position, vertices[5].position), 0.0f, 1e-5f);
    EXPECT_EQ(vertices[2].color, Color(0.5f, 0, 0.5f));
    EXPECT_EQ(vertices[5].color, Color::blue());
}

TEST(LineRendererTest, LocalPointsFollowTheTransformAndLoopsClose) {
    World world;
    auto& camera = world.scene().CreateObject("Camera").AddComponent<Camera>();
    camera.transform().SetPosition({0, 0, -10});
    auto& line = world.scene().CreateObject("Line").AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.loop = true;
    line.transform().SetPosition({0, 3, 0});
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    // Three points have the indices 0 to 2. Setting one past the end throws rather than adding a
    // point.
    EXPECT_THROW(line.SetPosition(3, {}), std::out_of_range);
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;
    line.BuildRibbon(camera, vertices, indices);
    ASSERT_EQ(vertices.size(), 8u); // four points: the first one repeated
    // The middle of a vertex pair is the point itself: local y = 0, raised by 3 through the
    // transform. In the same way (1, 1, 0) ends up at (1, 4, 0) in the bounds.
    EXPECT_NEAR((vertices[0].position + vertices[1].position).y * 0.5f, 3.0f, 1e-5f);
    EXPECT_TRUE(line.bounds().Contains({1, 4, 0}));
}

} // namespace
} // namespace engine
