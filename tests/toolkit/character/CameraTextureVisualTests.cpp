/*
 * Covers the life of a render texture that a component creates for its camera: made on start at
 * the requested size, shown on a surface's material, and released when the component is destroyed.
 * The second test calls Start by hand to check the error for an unusable size.
 */
#include "toolkit/character/CameraTextureVisual.h"

#include <gmock/gmock.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using CameraTextureVisualTest = testing::CharacterFixture;

TEST_F(CameraTextureVisualTest, RendersIntoItsOwnTextureShownOnTheSurfaceAndReleasesIt) {
    engine::SceneObject& screen = world.scene().CreateObject("Screen");
    auto& surface = screen.AddComponent<engine::MeshRenderer>();
    engine::SceneObject& lens = world.scene().CreateObject("Lens");
    // Keeps the component from starting until Renderer and Resolution are set.
    lens.SetActive(false);
    auto& camera = lens.AddComponent<engine::Camera>();
    auto& visual = lens.AddComponent<CameraTextureVisual>();
    visual.Renderer = &surface;
    // Fractions are cut off, not rounded: 320.7 becomes 320 pixels.
    visual.Resolution = {320.7f, 200.2f};
    lens.SetActive(true);
    Frame();
    const engine::Ref<engine::RenderTexture> texture = visual.texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 320);
    EXPECT_EQ(texture->height(), 200);
    EXPECT_EQ(camera.targetTexture, texture);
    EXPECT_EQ(surface.material().mainTexture.get(), texture.get());

    engine::Destroy(visual);
    Frame();
    // The reference held by the test does not keep the texture alive; it turns false once the
    // texture is destroyed.
    EXPECT_FALSE(texture) << "the texture goes with its component";
    EXPECT_FALSE(camera.targetTexture);
}

TEST_F(CameraTextureVisualTest, AResolutionBelowOnePixelIsAnErrorNamingIt) {
    auto& visual = world.scene().CreateObject("Lens").AddComponent<CameraTextureVisual>();
    // Cut to whole pixels, a width of 0.5 is 0, even though the height is valid.
    visual.Resolution = {0.5f, 64};
    EXPECT_THAT([&] { visual.Start(); }, ::testing::ThrowsMessage<std::invalid_argument>(
                                             ::testing::HasSubstr("Resolution")));
}

} // namespace
} // namespace toolkit
