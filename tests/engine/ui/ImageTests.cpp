/*
 * Lays an image out into a mesh without rendering it and checks the quads' corners, texture
 * coordinates and texture. The fixture puts one 200 x 100 image at the centre of a canvas, and
 * each test changes its fields and then populates a fresh mesh. Positions are local to the image's
 * pivot.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class ImageTest : public testing::Test {
protected:
    UiMesh Layout() {
        UiMesh mesh;
        image.Populate(mesh);
        return mesh;
    }
    // Must stay declared before image, whose initialiser creates the widget in this scene.
    test::UiTestScene ui{800, 600};
    Image& image =
        ui.Widget<Image>("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
};

TEST_F(ImageTest, PlainRectangleWithoutASprite) {
    image.color = Color::red();
    const UiMesh mesh = Layout();
    ASSERT_EQ(mesh.quads().size(), 1u);
    // With a central pivot the box runs from -100 to 100 and -50 to 50; position 0 is the
    // bottom-left corner and 2 the top-right.
    EXPECT_EQ(mesh.quads()[0].position[0], Vector2(-100, -50));
    EXPECT_EQ(mesh.quads()[0].position[2], Vector2(100, 50));
    EXPECT_EQ(mesh.quads()[0].color, Color::red());
    EXPECT_EQ(mesh.quads()[0].texture, nullptr);
}

TEST_F(ImageTest, SlicedKeepsTheBordersAndStretchesTheMiddle) {
    image.sprite = Sprite::RoundedRect(40, 40, 10);
    image.type = Image::Type::Sliced;
    const UiMesh mesh = Layout();
    ASSERT_EQ(mesh.quads().size(), 9u);
    const UiQuad& corner = mesh.quads()[0];
    EXPECT_EQ(corner.position[0], Vector2(-100, -50));
    EXPECT_EQ(corner.position[2], Vector2(-90, -40));
    // The border covers 10 of the sprite's 40 pixels: 10 / 40 = 0.25.
    EXPECT_FLOAT_EQ(corner.uv[2].x, 0.25f);
    const UiQuad& middle = mesh.quads()[4];
    EXPECT_EQ(middle.position[0], Vector2(-90, -40));
    EXPECT_EQ(middle.position[2], Vector2(90, 40));

    // Too small for its borders: they shrink to fit.
    image.rectTransform().sizeDelta = Vector2(10, 10);
    const UiMesh small = Layout();
    // Borders of 10 + 10 exceed the side of 10, so each shrinks to 5. The first corner runs from
    // (-5, -5) to (0, 0), and the middle strips, now empty, give no quads.
    ASSERT_EQ(small.quads().size(), 4u);
    EXPECT_EQ(small.quads()[0].position[2], Vector2(0, 0));
}

TEST_F(ImageTest, FilledShowsAFractionAndPreserveAspectFits) {
    image.sprite = Sprite::Icon(SpriteIcon::Circle, 32);
    image.type = Image::Type::Filled;
    image.fillAmount = 0.25f;
    UiMesh mesh = Layout();
    ASSERT_EQ(mesh.quads().size(), 1u);
    // A quarter of 200 is 50, so the right edge is at -100 + 50.
    EXPECT_FLOAT_EQ(mesh.quads()[0].position[2].x, -50.0f);
    EXPECT_FLOAT_EQ(mesh.quads()[0].uv[2].x, 0.25f);
    image.fillAmount = 0.0f;
    EXPECT_TRUE(Layout().quads().empty());

    image.type = Image::Type::Simple;
    image.preserveAspect = true;
    mesh = Layout();
    // The fill amount is still 0, so a simple image ignores it. The square icon fits the height:
    // 100 x 100.
    EXPECT_EQ(mesh.quads()[0].position[0], Vector2(-50, -50));
    EXPECT_EQ(mesh.quads()[0].position[2], Vector2(50, 50));
}

TEST_F(ImageTest, NativeSizeAndOverrideSprite) {
    image.sprite = Sprite::RoundedRect(64, 32, 8);
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().sizeDelta, Vector2(64, 32));
    const Ref<Sprite> other = Sprite::Icon(SpriteIcon::Star, 16);
    image.overrideSprite = other;
    EXPECT_EQ(Layout().quads()[0].texture, other->texture());
}

} // namespace
} // namespace engine
