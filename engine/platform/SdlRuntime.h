#pragma once
// Runs a world in an SDL window (or windowless): pumps events into the
// world's input, applies its screen and cursor requests, advances
// World::Frame with the real frame time (or a fixed dt), caps the frame rate,
// swaps buffers and saves a screenshot of the last frame when asked.
//
// Headless runs open no window; with a screenshot path they still draw, into
// an offscreen context (SDL's offscreen driver on EGL, no display needed).

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class World;

struct RunOptions {
    bool headless = false;
    int frames = -1;      // -1: until the window closes or the game quits
    float fixedDt = 0.0f; // seconds per frame; 0 uses the real frame time
    // A windowed run of fixed dt waits so that its frames keep pace with real
    // time (a recorded session plays as the player saw it).
    bool paceToDt = false;
    std::filesystem::path screenshot; // PNG of the last frame; empty for none
    // Every this many frames a numbered PNG (frame-000060.png) goes into
    // screenshotFolder; 0 for none.
    int screenshotEvery = 0;
    std::filesystem::path screenshotFolder;
    std::string title = "sandbox";
    int width = 1280; // pixels
    int height = 720;
    // Called before each frame with its 0-based number (scripted input).
    std::function<void(World&, int frame)> beforeFrame;
};

class SdlRuntime {
public:
    // Returns the process exit code. Throws std::runtime_error when no window
    // or GL context can be made.
    static int Run(World& world, const RunOptions& options);
};

} // namespace engine
