/*
 * Declares the shared window options and turns the parsed command line into engine::RunOptions.
 * DeclareWindowOptions must have run on the command line before it is parsed, as ReadWindowOptions
 * asks for the same option names. The defaults depend on each other: whether the run is headless
 * and whether a frame count was given decide its length and its time step.
 */
#include "apps/runner/WindowOptions.h"

#include <stdexcept>

namespace runner {

namespace {
constexpr int kHeadlessFrames = 600;
constexpr float kFixedDt = 1.0f / 60.0f;

void ReadSize(const CommandLine::Parsed& parsed, engine::RunOptions& run) {
    const std::optional<std::string> size = parsed.Text("--size");
    if (!size) {
        return;
    }
    // "800x600" splits at index 3 into "800" and "600". Without --size the function has already
    // returned, leaving the size that RunOptions starts with.
    const std::size_t x = size->find('x');
    if (x == std::string::npos) {
        throw std::invalid_argument("--size expects WIDTHxHEIGHT, got \"" + *size + "\"");
    }
    run.width = CommandLine::ParseInt("--size", size->substr(0, x), 1);
    run.height = CommandLine::ParseInt("--size", size->substr(x + 1), 1);
}
} // namespace

void DeclareWindowOptions(CommandLine& commandLine) {
    commandLine.Flag("--headless", "no window (with --screenshot it still draws, offscreen)")
        .Option("--frames", "N", "stop after N frames (headless default 600)")
        .Option("--dt", "SECONDS",
                "fixed seconds per frame (default 1/60 when headless or with --frames)")
        .Option("--screenshot", "FILE", "save a PNG of the last frame")
        .Option("--screenshot-every", std::vector<std::string>{"N", "DIR"},
                "save a numbered PNG (DIR/frame-000060.png) every N frames")
        .Option("--size", "WxH", "window size in pixels (default 1280x720)");
}

engine::RunOptions ReadWindowOptions(const CommandLine::Parsed& parsed, std::string title) {
    engine::RunOptions run;
    run.title = std::move(title);
    run.headless = parsed.Has("--headless");
    const std::optional<int> frames = parsed.Int("--frames", 0);
    run.frames = frames.value_or(run.headless ? kHeadlessFrames : -1);
    const float dt = parsed.PositiveFloat("--dt").value_or(kFixedDt);
    // Tests whether --frames was given, not its value: a window with --frames 120 steps 1/60 s,
    // while a window without it gets 0.
    run.fixedDt = run.headless || frames ? dt : 0.0f;
    run.screenshot = parsed.Text("--screenshot").value_or("");
    if (parsed.Has("--screenshot-every")) {
        const std::vector<std::string> every = parsed.Values("--screenshot-every");
        // The values come in the declared order, N and then DIR.
        run.screenshotEvery = CommandLine::ParseInt("--screenshot-every", every.at(0), 1);
        run.screenshotFolder = every.at(1);
    }
    ReadSize(parsed, run);
    return run;
}

} // namespace runner
