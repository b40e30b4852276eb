#pragma once
// Renders a world into an offscreen OpenGL context (SDL's offscreen driver on
// EGL: Mesa's software rasteriser, no display) and hands back the pixels.
//
//   engine::World world;
//   ... build the scene ...
//   engine::test::OffscreenRender render(world, 160, 120);
//   engine::Bitmap image = render.Frame();  // one World::Frame, then the pixels
//   render.Save("/tmp/scene.png");

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/SdlWindow.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"

namespace engine::test {

// Where a test writes a screenshot: $SANDBOX_SCREENSHOT_DIR when set, else the
// temporary folder.
inline std::filesystem::path ShotPath(const std::string& name) {
    const char* dir = std::getenv("SANDBOX_SCREENSHOT_DIR");
    const std::filesystem::path folder =
        dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    return folder / name;
}

class OffscreenRender {
public:
    OffscreenRender(World& world, int width, int height)
        : world_(world), window_(Options(width, height)),
          system_(world.GetOrAddSystem<RenderSystem>()) {
        world_.screen().width = window_.drawableWidth();
        world_.screen().height = window_.drawableHeight();
        system_.AttachGraphics();
    }
    ~OffscreenRender() {
        window_.MakeCurrent();
        system_.DetachGraphics();
    }
    OffscreenRender(const OffscreenRender&) = delete;
    OffscreenRender& operator=(const OffscreenRender&) = delete;

    // Runs one world frame of `dt` seconds and reads the screen back.
    Bitmap Frame(float dt = 1.0f / 60.0f) {
        window_.MakeCurrent();
        world_.Frame(dt);
        return system_.ReadPixels();
    }
    void Save(const std::filesystem::path& path) const { system_.SaveScreenshot(path); }
    RenderSystem& system() { return system_; }

private:
    static WindowOptions Options(int width, int height) {
        WindowOptions options;
        options.title = "offscreen test";
        options.width = width;
        options.height = height;
        options.resizable = false;
        options.offscreen = true;
        return options;
    }

    World& world_;
    SdlWindow window_;
    RenderSystem& system_;
};

} // namespace engine::test
