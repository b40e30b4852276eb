// Pictures of the playfield drawn offscreen: the characters side by side, a
// prop's open menu and a limp character being dragged, each checked for what
// is drawn where (a character's head, the menu's buttons). They are written to
// $SANDBOX_SCREENSHOT_DIR when set (docs/screenshots holds the committed
// ones), else to the test's temporary folder.

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sandbox/interface/UIMenu.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/RagdollComponent.h"
#include "sandbox/world/Unit.h"
#include "tests/engine/render/RenderTestHelper.h"
#include "tests/sandbox/world/PlayfieldFixture.h"

// Mesa leaks a little per context; leak checking would fail every GL test.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace sandbox::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

using engine::test::ShotPath;

class PlayfieldScreenshotTest : public PlayfieldFixture {
protected:
    void SetUp() override { LoadPlayfield(120); }

    // Draws one frame and saves it; the picture must not be one flat colour.
    engine::Bitmap Shoot(const std::string& name) {
        engine::Bitmap image = render.Frame(kFrame);
        render.Save(ShotPath(name));
        const engine::Color32 corner = image.pixels.front();
        int differing = 0;
        for (const engine::Color32& pixel : image.pixels) {
            differing += pixel != corner ? 1 : 0;
        }
        EXPECT_GT(differing, static_cast<int>(image.pixels.size()) / 4) << name << " is blank";
        return image;
    }

    static RagdollComponent& Head(Unit& unit) {
        for (RagdollComponent* part : unit.GetComponentsInChildren<RagdollComponent>()) {
            if (part->name() == "Head") {
                return *part;
            }
        }
        throw std::logic_error(unit.name() + " has no head");
    }

    // Light scales a surface's colour: channels over their sum compare lit and unlit alike.
    static Vector3 Hue(const engine::Color& c) {
        const float sum = std::max(c.r + c.g + c.b, 1e-3f);
        return {c.r / sum, c.g / sum, c.b / sum};
    }

    // The share of the pixels inside the head's outline that show the head's colour
    // (its eyes, mouth and cheeks take the rest).
    float HeadShare(const engine::Bitmap& image, RagdollComponent& head) const {
        const auto* renderer = head.GetComponentInChildren<engine::MeshRenderer>();
        const Vector3 colour = Hue(renderer->sharedMaterial()->color);
        const Vector3 centre = head.transform().position();
        const Vector2 middle = PixelOf(centre);
        const float radius =
            0.8f *
            (PixelOf(centre + Vector3(renderer->bounds().extents.x, 0, 0)) - middle).magnitude();
        int inside = 0;
        int matching = 0;
        for (int y = static_cast<int>(middle.y - radius); y <= static_cast<int>(middle.y + radius);
             ++y) {
            for (int x = static_cast<int>(middle.x - radius);
                 x <= static_cast<int>(middle.x + radius); ++x) {
                if ((Vector2(static_cast<float>(x), static_cast<float>(y)) - middle).magnitude() >
                    radius) {
                    continue;
                }
                ++inside;
                const Vector3 seen = Hue(engine::Color(image.At(x, y)));
                matching += Vector3::Distance(seen, colour) < 0.05f ? 1 : 0;
            }
        }
        return inside > 0 ? static_cast<float>(matching) / static_cast<float>(inside) : 0.0f;
    }

    engine::test::OffscreenRender render{world, kWidth, kHeight};
};

TEST_F(PlayfieldScreenshotTest, CharactersSideBySide) {
    const engine::Bitmap image = Shoot("playfield-characters.png");
    const auto units = world.scene().FindComponents<Unit>();
    ASSERT_EQ(units.size(), 3u);
    for (Unit* unit : units) {
        EXPECT_GT(HeadShare(image, Head(*unit)), 0.5f) << unit->name() << "'s head";
    }
}

TEST_F(PlayfieldScreenshotTest, APropsOpenContextMenu) {
    ObjectController* prop = nullptr;
    for (ObjectController* controller : world.scene().FindComponents<ObjectController>()) {
        if (controller->name() == "Crate") {
            prop = controller;
        }
    }
    ASSERT_NE(prop, nullptr);
    const Vector2 pixel = PixelOf(prop->transform().position());
    for (int tap = 0; tap < 2; ++tap) {
        Down(pixel);
        Up();
    }
    auto* menu = prop->GetComponent<UIMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isOpen());
    world.Step(20, kFrame);
    const engine::Bitmap image = Shoot("playfield-prop-menu.png");
    for (const char* name : {"Button_Fleep", "Button_Freeze", "Button_Delete"}) {
        engine::Transform* button = prop->transform().Find(std::string("Menu/Panel/") + name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Rect rect =
            button->sceneObject().GetComponent<engine::RectTransform>()->GetScreenRect();
        // Left of the label, halfway up.
        const engine::Color seen(image.At(static_cast<int>(rect.xMin() + 0.1f * rect.width),
                                          static_cast<int>(rect.center().y)));
        const engine::Color want = button->sceneObject().GetComponent<engine::Image>()->color;
        EXPECT_TRUE(engine::Approximately(seen, want, 0.04f))
            << name << " shows " << seen.r << ", " << seen.g << ", " << seen.b;
    }
}

TEST_F(PlayfieldScreenshotTest, ALimpCharacterBeingDragged) {
    auto units = world.scene().FindComponents<Unit>();
    ASSERT_FALSE(units.empty());
    Unit& unit = *units[units.size() / 2];
    RagdollComponent* head = nullptr;
    for (RagdollComponent* part : unit.GetComponentsInChildren<RagdollComponent>()) {
        if (part->name() == "Head") {
            head = part;
        }
    }
    ASSERT_NE(head, nullptr);
    const Vector2 from = PixelOf(head->transform().position());
    Down(from);
    Drag(from, from + Vector2{90, 110}, 30);
    world.Step(40, kFrame);
    const engine::Bitmap image = Shoot("playfield-drag.png");
    EXPECT_GT(HeadShare(image, *head), 0.5f) << "the head is drawn where its body is";
    Up();
}

} // namespace
} // namespace sandbox::testing
