#pragma once
// The sandbox command line: --headless, --frames N, --dt S, --scene FILE,
// --script FILE, --dump-state FILE, --screenshot FILE, --host KIND, --verbose.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox::app {

// Who answers the host bridge: the simulated host application, a recorder
// whose callbacks scripts fire, or nobody.
enum class HostKind { Desktop, Recording, None };

struct SandboxOptions {
    bool headless = false;
    std::optional<int> frames;
    float dt = 1.0f / 60.0f; // seconds per frame when fixed
    std::string scene = "scenes/sandbox.json";
    std::optional<std::string> script;
    std::optional<std::string> dumpState;
    std::optional<std::string> screenshot;
    std::optional<HostKind> host; // unset: desktop when windowed, recording when headless
    bool verbose = false;         // debug log lines on the terminal too

    HostKind hostKind() const;

    // Throws std::invalid_argument naming the option for bad input.
    static SandboxOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
    static std::optional<HostKind> HostKindFromName(std::string_view name);
};

} // namespace sandbox::app
