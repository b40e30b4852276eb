// Pictures of the playfield drawn offscreen: the characters side by side, a
// prop's open menu and a limp character being dragged. They are written to
// $SANDBOX_SCREENSHOT_DIR when set (docs/screenshots holds the committed
// ones), else to the test's temporary folder.

#include <filesystem>

#include <gtest/gtest.h>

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
    void Shoot(const std::string& name) {
        const engine::Bitmap image = render.Frame(kFrame);
        render.Save(ShotPath(name));
        const engine::Color32 corner = image.pixels.front();
        int differing = 0;
        for (const engine::Color32& pixel : image.pixels) {
            differing += pixel != corner ? 1 : 0;
        }
        EXPECT_GT(differing, static_cast<int>(image.pixels.size()) / 4) << name << " is blank";
    }

    engine::test::OffscreenRender render{world, kWidth, kHeight};
};

TEST_F(PlayfieldScreenshotTest, CharactersSideBySide) {
    Shoot("playfield-characters.png");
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
    Shoot("playfield-prop-menu.png");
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
    Shoot("playfield-drag.png");
    Up();
}

} // namespace
} // namespace sandbox::testing
