/*
 * Runs whole worlds through SdlRuntime::Run without a visible window and checks frame count, time
 * step, event delivery and the saved screenshot. The options fix the number of frames and their
 * length, so a run ends by itself and repeats exactly. The beforeFrame callback is the tests' way
 * into the loop.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputState.h"
#include "engine/platform/SdlRuntime.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

#include <SDL.h>

// Mesa leaks a little per context; leak checking would fail every GL test.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace engine {
namespace {

TEST(SdlRuntimeTest, HeadlessRunStepsTheFramesWithTheFixedDt) {
    World world;
    RunOptions options;
    options.headless = true;
    options.frames = 5;
    options.fixedDt = 0.1f;
    int calls = 0;
    options.beforeFrame = [&](World&, int frame) {
        // The index must start at 0 and rise by one; counting in the same expression also yields
        // the total checked after the run.
        EXPECT_EQ(frame, calls++);
    };
    EXPECT_EQ(SdlRuntime::Run(world, options), 0);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(world.time().unscaledDeltaTime, 0.1f);
}

TEST(SdlRuntimeTest, OffscreenRunPumpsPostedEventsAndWritesTheScreenshot) {
    World world;
    auto& camera = world.scene().CreateObject("Camera").AddComponent<Camera>();
    camera.backgroundColor = Color(0, 1, 0);
    const auto path = std::filesystem::path(testing::TempDir()) / "runtime_shot.png";
    // Removes the image of an earlier run, which could otherwise pass for a fresh one.
    std::filesystem::remove(path);
    RunOptions options;
    options.headless = true;
    options.frames = 3;
    options.fixedDt = 0.02f;
    options.width = 64;
    options.height = 48;
    options.screenshot = path;
    bool pressedSeen = false;
    options.beforeFrame = [&](World& w, int frame) {
        // Posted once, from inside the run, when SDL's event queue is already up.
        if (frame == 0) {
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = SDLK_RETURN;
            SDL_PushEvent(&event);
        }
        // Remembers a press seen in any frame, so the test does not depend on which frame receives
        // the event.
        pressedSeen = pressedSeen || w.input().GetKey(KeyCode::Return);
    };
    SdlRuntime::Run(world, options);
    EXPECT_TRUE(pressedSeen);
    const Bitmap image = LoadPng(path);
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    // Nothing is in the scene, so this pixel shows the camera's green background.
    EXPECT_EQ(image.At(10, 10), Color32(0, 255, 0));
}

} // namespace
} // namespace engine
