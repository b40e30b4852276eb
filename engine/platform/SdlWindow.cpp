/*
 * Opens an SDL window with a GL context and answers size, scale and DPI queries about it. The
 * constructor runs in a fixed order: hints, video start-up, GL attributes, window and context,
 * then the swap interval, because each step reads what the earlier ones set. Create makes one
 * attempt for a given sample count, so the constructor can try again without multisampling. The
 * size queries ask SDL afresh each time, and pixelScale ties window points to drawable pixels for
 * dpi and SetResolution.
 */
#include "engine/platform/SdlWindow.h"

#include <stdexcept>

#include <SDL.h>

namespace engine {

namespace {
[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}
} // namespace

SdlWindow::SdlWindow(const WindowOptions& options) {
    // SDL picks its video driver during initialisation, so this hint has to come before
    // SDL_InitSubSystem.
    if (options.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Touches arrive as touches; the input model emulates the mouse itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("cannot initialise SDL video");
    }
    ownsVideo_ = true;
    // SDL applies these attributes when the window and context are created; setting them after
    // Create would have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    const int samples = options.offscreen ? 0 : options.msaaSamples;
    // Not every driver offers multisampling; fall back to a plain surface.
    if (!Create(options, samples) && (samples == 0 || !Create(options, 0))) {
        // The reason is copied before SDL shuts down. Video is stopped here by hand because a
        // constructor that throws never reaches the destructor.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create an OpenGL 3.3 core window: " + reason);
    }
    // The swap interval belongs to the current context, so this must precede SetVSync.
    MakeCurrent();
    SetVSync(options.vSyncCount);
}

bool SdlWindow::Create(const WindowOptions& options, int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // Leaves no half-made window behind, so the next attempt starts from nothing.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlWindow::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

int SdlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int SdlWindow::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlWindow::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

float SdlWindow::pixelScale() const {
    const int points = windowWidth();
    // A drawable 2560 wide on a 1280-point window gives 2.0; a zero-width window gives 1.0 instead
    // of dividing by zero.
    return points > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(points) : 1.0f;
}

float SdlWindow::dpi() const {
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 &&
        diagonal > 0.0f) {
        return diagonal;
    }
    return 96.0f * pixelScale();
}

void SdlWindow::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::SetResolution(int width, int height, bool fullScreen) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) {
        // Requests are in pixels; the window is sized in points.
        const float scale = pixelScale();
        SDL_SetWindowSize(window_, static_cast<int>(static_cast<float>(width) / scale),
                          static_cast<int>(static_cast<float>(height) / scale));
    }
}

void SdlWindow::SetVSync(int vSyncCount) {
    if (vSyncCount <= 0) {
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    }
}

} // namespace engine
