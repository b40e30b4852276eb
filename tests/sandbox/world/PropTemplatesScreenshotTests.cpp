// Pictures of the prop templates drawn offscreen: every indexed prop in a row
// on a floor, the crate with its menu open, and the tower, launcher and
// pistol with a rocket in flight. Written to
// $SANDBOX_SCREENSHOT_DIR when set, else to the temporary folder.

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

} // namespace
} // namespace sandbox::testing
