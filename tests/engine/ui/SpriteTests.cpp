/*
 * Checks sprites drawn in code and sprites loaded from PNG files by reading single pixels of their
 * textures. Shapes are probed at a few telling points, such as corner, edge and centre, and not
 * compared with stored pictures. Borders and the descriptions used to write a sprite to a scene
 * file are checked as well, and the last test covers arguments that must be refused.
 */
#include "engine/ui/Sprite.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/AssetPaths.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Coordinates are texture pixels with y counted from the bottom row; 0 is clear and 255 opaque.
int Alpha(const Sprite& sprite, int x, int y) {
    return sprite.texture()->GetPixel(x, y).a;
}

TEST(SpriteTest, RoundedRectIsOpaqueInsideClearAtTheCornersAndSlicedAtTheRadius) {
    const Ref<Sprite> panel = Sprite::RoundedRect(64, 32, 10);
    EXPECT_EQ(Alpha(*panel, 0, 0), 0);
    EXPECT_EQ(Alpha(*panel, 63, 31), 0);
    EXPECT_EQ(Alpha(*panel, 32, 16), 255);
    EXPECT_EQ(Alpha(*panel, 0, 16), 255) << "straight edges are full";
    // The corner's circle is centred at (10, 10) with radius 10. This pixel's centre, (2.5, 3.5),
    // is about 9.92 away, so the curve crosses the pixel.
    const int rim = Alpha(*panel, 2, 3); // on the corner's curve: partly covered
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 255);
    EXPECT_EQ(panel->border(), Vector4(10, 10, 10, 10));
    EXPECT_EQ(panel->rect(), Rect(0, 0, 64, 32));
    // Equal arguments give the same object, so a change made to one user's sprite would show in
    // all of them.
    EXPECT_EQ(Sprite::RoundedRect(64, 32, 10).get(), panel.get()) << "made once";
    EXPECT_EQ(panel->description()["builtin"], "roundedRect");
}

TEST(SpriteTest, OutlineIsHollow) {
    const Ref<Sprite> outline = Sprite::RoundedOutline(40, 40, 10, 3);
    EXPECT_EQ(Alpha(*outline, 20, 20), 0);
    // Row 1 is inside the 3 pixel band along the bottom edge.
    EXPECT_EQ(Alpha(*outline, 20, 1), 255);
}

TEST(SpriteTest, IconsDrawTheirShapeAndLeaveTheCornersClear) {
    for (SpriteIcon icon :
         {SpriteIcon::Circle, SpriteIcon::Check, SpriteIcon::Cross, SpriteIcon::Plus,
          SpriteIcon::Minus, SpriteIcon::ArrowLeft, SpriteIcon::ArrowRight, SpriteIcon::Star,
          SpriteIcon::Pause, SpriteIcon::Clock, SpriteIcon::StepForward, SpriteIcon::Save,
          SpriteIcon::Load}) {
        const Ref<Sprite> sprite = Sprite::Icon(icon, 32);
        int opaque = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                opaque += Alpha(*sprite, x, y) == 255 ? 1 : 0;
            }
        }
        // A loose floor out of 1024 pixels, enough to catch an icon that draws nothing.
        EXPECT_GT(opaque, 20) << sprite->name;
        EXPECT_EQ(Alpha(*sprite, 0, 0), 0) << sprite->name;
    }
    // The plus is symmetric, its centre covered.
    EXPECT_EQ(Alpha(*Sprite::Icon(SpriteIcon::Plus, 32), 16, 16), 255);
}

TEST(SpriteTest, LoadsPngsWithABorder) {
    const auto root = std::filesystem::temp_directory_path() / "sprite-tests";
    std::filesystem::create_directories(root / "sprites");
    Bitmap picture(4, 2, Color32(10, 20, 30, 255));
    // One red pixel at the top-right, in an otherwise even picture, tells whether rows or columns
    // were swapped.
    picture.At(3, 1) = Color32(255, 0, 0, 255);
    SavePng(picture, root / "sprites" / "card.png");
    const auto previous = AssetPaths::Root();
    // The sprite's path is relative to the asset root, which is shared by the whole process, so
    // the old root is put back right after loading.
    AssetPaths::SetRoot(root);
    const Ref<Sprite> card = Sprite::Load("sprites/card.png", Vector4(1, 0, 1, 0));
    AssetPaths::SetRoot(previous);
    EXPECT_EQ(card->rect(), Rect(0, 0, 4, 2));
    EXPECT_EQ(card->texture()->GetPixel(3, 1), Color32(255, 0, 0, 255)) << "rows stay bottom-up";
    EXPECT_EQ(card->description()["asset"], "sprites/card.png");
}

TEST(SpriteTest, RejectsImpossibleShapes) {
    EXPECT_THROW(Sprite::RoundedRect(0, 10, 0), std::invalid_argument);
    // Two corners of radius 6 need 12 pixels, more than the side of 10.
    EXPECT_THROW(Sprite::RoundedRect(10, 10, 6), std::invalid_argument);
    // The line would be thicker (6) than the corner's radius (5).
    EXPECT_THROW(Sprite::RoundedOutline(20, 20, 5, 6), std::invalid_argument);
    EXPECT_THROW(Sprite::Icon(SpriteIcon::Star, 0), std::invalid_argument);
    Texture& texture = *Texture::Create(2, 2, std::vector<Color32>(4));
    // The rectangle would reach 3 on both axes of a 2 x 2 texture.
    EXPECT_THROW(Sprite::Create(texture, Rect(1, 1, 2, 2)), std::invalid_argument);
}

} // namespace
} // namespace engine
