#pragma once
// A window with an OpenGL 3.3 core context, made current on creation. With
// SDL_VIDEODRIVER=offscreen (or `offscreen` set) it is an EGL surface without
// a display: what tests and headless screenshots draw into. Sizes come in two
// units: window points (what the desktop uses) and drawable pixels (what GL
// draws; larger on high-density screens).

#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "sandbox";
    int width = 1280; // window points
    int height = 720;
    bool resizable = true;
    bool fullScreen = false;
    bool offscreen = false; // force SDL's offscreen video driver (no display needed)
    int vSyncCount = 0;
    int msaaSamples = 4; // smooths edges of windows; offscreen surfaces draw without
};

class SdlWindow {
public:
    // Initialises SDL video and creates the window and context; throws
    // std::runtime_error with SDL's reason when it cannot.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    void MakeCurrent();
    void Swap();

    int drawableWidth() const; // pixels
    int drawableHeight() const;
    int windowWidth() const; // points
    int windowHeight() const;
    // Drawable pixels per window point.
    float pixelScale() const;
    // Dots per inch of the display showing the window (96 scaled when unknown).
    float dpi() const;

    void SetTitle(const std::string& title);
    // `width` x `height` pixels; full screen uses the desktop's mode.
    void SetResolution(int width, int height, bool fullScreen);
    // 0: no wait; 1 or more: wait for the vertical blank (adaptive when offered).
    void SetVSync(int vSyncCount);

private:
    // The window and its context; false (nothing made) when SDL refuses them.
    bool Create(const WindowOptions& options, int samples);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
};

} // namespace engine
