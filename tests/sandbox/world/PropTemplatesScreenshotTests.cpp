// Pictures of the prop templates drawn offscreen: every indexed prop in a row
// on a floor, the crate with its menu open, the tower, launcher and pistol
// with a rocket in flight, the two walls side by side and a grenade's blast.
// Written to $SANDBOX_SCREENSHOT_DIR when set, else to the temporary folder.

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderTestHelper.h"
#include "tests/sandbox/world/PropTemplateFixture.h"

// Mesa leaks a little per context; leak checking would fail every GL test.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace sandbox::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

using engine::test::ShotPath;

class PropTemplatesScreenshotTest : public PropTemplatesTest {
protected:
    PropTemplatesScreenshotTest() {
        camera->backgroundColor = engine::Color(0.56f, 0.76f, 0.93f, 1);
        camera->fieldOfView = 45;
        auto& sun = world.scene().CreateObject("Sun");
        sun.transform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<engine::Light>();
        auto& ground = world.scene().CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.transform().SetLocalScale({40, 1, 12});
        ground.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::CreateBuiltin("cube");
        ground.AddComponent<engine::MeshRenderer>().material().color =
            engine::Color(0.47f, 0.64f, 0.36f, 1);
    }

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

    // The picture's colour where a world point is drawn.
    engine::Color At(const engine::Bitmap& image, const engine::Vector3& point) const {
        const engine::Vector3 pixel = camera->WorldToScreenPoint(point);
        return engine::Color(image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
    }

    engine::test::OffscreenRender render{world, 1280, 720};
};

TEST_F(PropTemplatesScreenshotTest, EveryPropInARow) {
    const auto paths = IndexedTemplates();
    float x = -6.3f;
    for (const std::string& path : paths) {
        SpawnTemplate(path, {x, 1.2f, 0});
        x += 12.6f / static_cast<float>(paths.size() - 1);
    }
    world.Step(90, kFrame);
    Shoot("props-row.png");
}

TEST_F(PropTemplatesScreenshotTest, CrateWithItsMenuOpen) {
    camera->transform().SetPosition({0.6f, 1.6f, -5.5f});
    ObjectController& crate = SpawnTemplate("templates/props/crate.json", {0, 0.5f, 0});
    world.Step(30, kFrame);
    TapAt(crate.transform().position(), kFrame);
    TapAt(crate.transform().position(), kFrame);
    ASSERT_TRUE(crate.GetComponent<UIMenu>()->isOpen());
    world.Step(10, kFrame);
    Shoot("props-crate-menu.png");
}

TEST_F(PropTemplatesScreenshotTest, WeaponsOnThePlayfieldAndTheLauncherFiring) {
    camera->transform().SetPosition({0, 1.5f, -8.5f});
    SpawnTemplate("templates/weapons/tower.json", {2.6f, 1.5f, 0});
    ObjectController& launcher =
        SpawnTemplate("templates/weapons/rocket_launcher.json", {-2.0f, 0.5f, 0});
    SpawnTemplate("templates/weapons/pistol.json", {-4.8f, 0.4f, 0});
    world.Step(90, kFrame);
    Shoot("weapons-row.png");

    launcher.GetComponent<UIMenu>()->Open(); // the Fire button shows in the picture
    launcher.sceneObject()
        .transform()
        .Find("Menu/Panel/Button_Fire")
        ->sceneObject()
        .GetComponent<engine::Button>()
        ->onClick.Invoke();
    world.Step(8, kFrame);
    Shoot("weapons-firing.png");
}

// The breakable wall has a look of its own: grey stone with cracks beside the red bricks.
TEST_F(PropTemplatesScreenshotTest, TheBreakableWallBesideTheBrickWall) {
    camera->transform().SetPosition({0, 0.9f, -4.5f});
    SpawnTemplate("templates/props/brick_wall.json", {-1.0f, 0.5f, 0});
    SpawnTemplate("templates/weapons/breakable_wall.json", {1.0f, 0.5f, 0});
    world.Step(60, kFrame);
    const engine::Bitmap image = Shoot("walls-side-by-side.png");

    // The lower left block of each wall's face, clear of the cracks.
    const engine::Color brick = At(image, {-1.5f, 0.125f, -0.16f});
    const engine::Color stone = At(image, {0.5f, 0.125f, -0.16f});
    EXPECT_GT(brick.r, 1.8f * brick.b) << "red bricks";
    EXPECT_GE(stone.b, stone.r) << "grey-blue stone";
    EXPECT_GT(stone.grayscale(), brick.grayscale()) << "lighter than the bricks";
    // A crack across the stone's face is dark.
    EXPECT_LT(At(image, {1.0f, 0.8f, -0.16f}).grayscale(), 0.5f * stone.grayscale());
}

// A grenade going off with nothing in range: flash, fireball and smoke.
TEST_F(PropTemplatesScreenshotTest, AGrenadeBlast) {
    camera->transform().SetPosition({0, 1.2f, -5.5f});
    ObjectController& grenade = SpawnTemplate("templates/weapons/granate.json", {0, 0.2f, 0});
    const engine::Vector3 at = grenade.transform().position();
    // The fuse, the effect's delay, then 0.1 s of the blast.
    world.Step(static_cast<int>((4.0f + 0.2f) / kFrame), kFrame);
    const engine::Bitmap blast = Shoot("grenade-blast.png");
    world.Step(30, kFrame);
    const engine::Bitmap after = Shoot("grenade-smoke.png");

    const engine::Vector3 centre = camera->WorldToScreenPoint(at);
    const auto count = [&centre](const engine::Bitmap& image, auto test) {
        int found = 0;
        for (int y = static_cast<int>(centre.y) - 150; y < static_cast<int>(centre.y) + 150; ++y) {
            for (int x = static_cast<int>(centre.x) - 150; x < static_cast<int>(centre.x) + 150;
                 ++x) {
                found += test(engine::Color(image.At(x, y))) ? 1 : 0;
            }
        }
        return found;
    };
    const auto fiery = [](const engine::Color& c) {
        return c.r > 0.9f && c.g > 0.35f && c.g < 0.9f && c.b < 0.5f;
    };
    const auto smoky = [](const engine::Color& c) {
        return std::abs(c.r - c.b) < 0.08f && std::abs(c.r - c.g) < 0.08f && c.r > 0.25f &&
               c.r < 0.7f;
    };
    EXPECT_GT(count(blast, fiery), 20000) << "a fireball, not a few dots";
    EXPECT_GT(count(after, smoky), 5000) << "smoke after the fire";
}

} // namespace
} // namespace sandbox::testing
