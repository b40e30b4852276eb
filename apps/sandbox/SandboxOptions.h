#pragma once
// The sandbox command line: --headless, --frames N, --dt S, --scene FILE,
// --script FILE, --dump-state FILE, --screenshot FILE.

#include <optional>
#include <string>
#include <vector>

namespace sandbox::app {

struct SandboxOptions {
    bool headless = false;
    std::optional<int> frames;
    float dt = 1.0f / 60.0f;
    std::string scene = "scenes/sandbox.json";
    std::optional<std::string> script;
    std::optional<std::string> dumpState;
    std::optional<std::string> screenshot;

    // Throws std::invalid_argument naming the option for bad input.
    static SandboxOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

} // namespace sandbox::app
