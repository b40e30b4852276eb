/*
 * Checks that activating a preview turns its sprite list into child image objects, once, in list
 * order.
 */
#include "toolkit/character/IconPreview.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using IconPreviewTest = testing::CharacterFixture;

TEST_F(IconPreviewTest, BuildsOneImageChildPerSpriteAndKeepsTheLast) {
    engine::SceneObject& strip = world.scene().CreateObject("Strip");
    // Keeping the strip inactive leaves time to fill icons; the children are built on activation,
    // from whatever the list holds then.
    strip.SetActive(false);
    auto& preview = strip.AddComponent<IconPreview>();
    const engine::Ref<engine::Sprite> star = engine::Sprite::Icon(engine::SpriteIcon::Star);
    const engine::Ref<engine::Sprite> plus = engine::Sprite::Icon(engine::SpriteIcon::Plus);
    preview.icons = {star, plus};
    strip.SetActive(true);
    ASSERT_EQ(strip.transform().childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const engine::SceneObject& icon = strip.transform().GetChild(i)->sceneObject();
        // Names count from zero in list order, so star becomes icon0 and plus icon1.
        EXPECT_EQ(icon.name(), "icon" + std::to_string(i));
        EXPECT_NE(icon.GetComponent<engine::RectTransform>(), nullptr);
        EXPECT_EQ(icon.GetComponent<engine::Image>()->sprite.get(),
                  preview.icons[static_cast<std::size_t>(i)].get());
    }
    // The icon field is left pointing at the last child built, here index 1 of two.
    EXPECT_EQ(preview.icon.get(), &strip.transform().GetChild(1)->sceneObject());
    Frame(3);
    EXPECT_EQ(strip.transform().childCount(), 2) << "nothing per frame";
}

} // namespace
} // namespace toolkit
