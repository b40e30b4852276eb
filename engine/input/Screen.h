#pragma once
// Static access to the screen and application state of the world that is running
// (ScreenState::Current()). Every call but Application::platform throws std::logic_error when no
// world is current.

#include "engine/input/ScreenState.h"

#include <string_view>

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Resolution currentResolution();
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreen();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int frameRate);
    // Asks the frame loop to stop after this frame.
    static void Quit();
    static bool isQuitRequested();
    static std::string_view platform() { return "Linux"; }
};

} // namespace engine
