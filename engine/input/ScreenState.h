#pragma once
// The window of one world as the game sees it. The window backend writes the size fields and
// carries out pendingResolution; headless, a resolution request takes effect at once.

#include <optional>

namespace engine {

struct Resolution {
    int width;       // pixels
    int height;      // pixels
    int refreshRate; // Hz
};

struct ResolutionRequest {
    int width;  // pixels
    int height; // pixels
    bool fullScreen;
};

class ScreenState {
public:
    int width = 1280; // pixels
    int height = 720; // pixels
    float dpi = 96.0f;
    int refreshRate = 60; // Hz
    bool fullScreen = false;
    bool headless = true; // the window backend clears it once it owns a window
    std::optional<ResolutionRequest> pendingResolution; // taken by the window backend
    int targetFrameRate = -1; // frames per second; -1 runs as fast as allowed
    int vSyncCount = 0;       // vertical blanks per frame; 0 does not wait
    bool quitRequested = false;

    Resolution currentResolution() const { return {width, height, refreshRate}; }
    // Throws std::invalid_argument unless width and height are >= 1.
    void SetResolution(int width, int height, bool fullScreen);

    // The state the Screen and Application facades read; set by the world that is running.
    static ScreenState* Current();
    static void SetCurrent(ScreenState* state);
};

} // namespace engine
