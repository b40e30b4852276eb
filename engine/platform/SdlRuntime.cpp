/*
 * Drives a World frame by frame, with a WindowSession beside it when there is something to show or
 * capture. Each turn pumps events and applies the world's screen requests, calls the beforeFrame
 * hook, advances the world, takes any screenshots due, swaps, and then sleeps if a pace is set.
 * Requests made during one frame therefore reach the window at the start of the next. World and
 * window share the world's ScreenState: the world writes requests there and the session writes
 * back the actual sizes.
 */
#include "engine/platform/SdlRuntime.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// The window side of a run: events, screen requests, cursor, swap.
class WindowSession {
public:
    // The window is built in the initialiser list, before the body reads its sizes in SyncScreen
    // and attaches the renderer.
    WindowSession(World& world, const RunOptions& options, bool offscreen)
        : world_(world), window_(Options(options, offscreen)) {
        // Offscreen sessions get no device events, but still pump posted ones.
        input_.emplace();
        if (!offscreen) {
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
            input_->OpenConnectedControllers(world.input());
            world.input().touchSupported = SDL_GetNumTouchDevices() > 0;
            world.screen().headless = false;
        }
        // The starting value counts as already applied; only a later change reaches SetVSync.
        vSync_ = world.screen().vSyncCount;
        SyncScreen();
        world.GetOrAddSystem<RenderSystem>().AttachGraphics();
    }
    // The order matters: graphics are detached with this window's context current, and input_
    // closes its controllers before their subsystem quits. The window itself goes last, as a
    // member destroyed after this body.
    ~WindowSession() {
        window_.MakeCurrent();
        world_.GetOrAddSystem<RenderSystem>().DetachGraphics();
        input_.reset();
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    }
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // False once the window was closed.
    bool PumpEvents() {
        bool open = true;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                // The queue is still drained after a quit event, and Run completes one more frame
                // before it stops.
                open = false;
            } else {
                input_->Handle(event, world_.input());
            }
        }
        // Requests come first so that SyncScreen reads the sizes that result from them.
        ApplyRequests();
        SyncScreen();
        return open;
    }
    void Present() { window_.Swap(); }

private:
    static WindowOptions Options(const RunOptions& run, bool offscreen) {
        WindowOptions options;
        options.title = run.title;
        options.width = run.width;
        options.height = run.height;
        options.offscreen = offscreen;
        options.resizable = !offscreen;
        return options;
    }
    void ApplyRequests() {
        ScreenState& screen = world_.screen();
        if (screen.pendingResolution) {
            // Copied before the reset destroys it; clearing the request makes it apply only once.
            const ResolutionRequest request = *screen.pendingResolution;
            screen.pendingResolution.reset();
            window_.SetResolution(request.width, request.height, request.fullScreen);
            screen.fullScreen = request.fullScreen;
        }
        if (screen.vSyncCount != vSync_) {
            vSync_ = screen.vSyncCount;
            window_.SetVSync(vSync_);
        }
        input_->ApplyCursor(world_.input());
    }
    void SyncScreen() {
        ScreenState& screen = world_.screen();
        // Sizes are read again on every pump, so a resized window is noticed without handling its
        // resize event.
        screen.width = window_.drawableWidth();
        screen.height = window_.drawableHeight();
        screen.dpi = window_.dpi();
        input_->SetMetrics(window_.windowWidth(), window_.windowHeight(), screen.width,
                           screen.height);
    }

    World& world_;
    SdlWindow window_;
    std::optional<SdlInput> input_;
    int vSync_ = 0;
};

void SaveNumberedScreenshot(World& world, const std::filesystem::path& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    world.GetOrAddSystem<RenderSystem>().SaveScreenshot(folder / name);
}

} // namespace

int SdlRuntime::Run(World& world, const RunOptions& options) {
    world.MakeCurrent();
    // Gives the world a size even when no session is created; a session replaces it with the real
    // drawable size.
    world.screen().width = options.width;
    world.screen().height = options.height;
    std::unique_ptr<WindowSession> session;
    // A headless run still needs a session when either kind of screenshot is wanted, and it is
    // then offscreen.
    if (!options.headless || !options.screenshot.empty() || options.screenshotEvery > 0) {
        session = std::make_unique<WindowSession>(world, options, options.headless);
    }
    if (options.screenshotEvery > 0) {
        std::filesystem::create_directories(options.screenshotFolder);
    }
    auto last = Clock::now();
    // With frames at 0 the body never runs, so no final screenshot is written either.
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        const bool open = !session || session->PumpEvents();
        if (options.beforeFrame) {
            options.beforeFrame(world, frame);
        }
        const auto now = Clock::now();
        const float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        // Measured time is capped at a quarter second, so a 2 second stall advances the world by
        // 0.25 only. A fixed step is used as it is.
        world.Frame(options.fixedDt > 0.0f ? options.fixedDt : std::min(measured, 0.25f));
        // Evaluated after the frame, so a quit requested during it ends the run at once.
        const bool ending = !open || world.screen().quitRequested ||
                            (options.frames >= 0 && frame + 1 == options.frames);
        if (session && options.screenshotEvery > 0 && (frame + 1) % options.screenshotEvery == 0) {
            SaveNumberedScreenshot(world, options.screenshotFolder, frame + 1);
        }
        if (ending && session && !options.screenshot.empty()) {
            world.GetOrAddSystem<RenderSystem>().SaveScreenshot(options.screenshot);
            Log::Info("screenshot written to " + options.screenshot.string());
        }
        if (session) {
            session->Present();
        }
        if (ending) {
            break;
        }
        const int cap = world.screen().targetFrameRate;
        if (options.paceToDt && options.fixedDt > 0.0f && !options.headless) {
            // The deadline counts from when this frame's time was taken, so work is included: a
            // 0.02 step with 5 ms of work sleeps about 15 ms. A missed deadline returns
            // immediately. Pacing takes precedence over the frame rate cap, and headless runs
            // never sleep.
            std::this_thread::sleep_until(last + std::chrono::duration<double>(options.fixedDt));
        } else if (cap > 0 && !options.headless) {
            std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / cap));
        }
    }
    return 0;
}

} // namespace engine
