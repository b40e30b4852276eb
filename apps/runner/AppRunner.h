#pragma once
// The one way an app runs a scene file: the shared command line (window
// options plus --scene, --script, --dump-state, --verbose), the app's own options, the
// script player with the app's extra actions, and the app's state dump,
// written at the end and wherever the script asks.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/runner/CommandLine.h"
#include "apps/runner/Script.h"

namespace engine {
class World;
}

namespace runner {

struct App {
    std::string name;         // program name, window title, log prefix
    std::string defaultScene; // inside the assets root
    std::function<void()> registerTypes;
    // Options of this app alone, declared beside the shared ones.
    std::function<void(CommandLine&)> declareOptions;
    // Runs on the new world before the scene loads (bridge objects keep the
    // host they are made with).
    std::function<void(engine::World&, const CommandLine::Parsed&)> prepare;
    // Runs once the scene has loaded, before the first frame (throws
    // std::runtime_error to fail the run).
    std::function<void(engine::World&, const CommandLine::Parsed&)> loaded;
    // Runs after the last frame, before the final dump (throws std::runtime_error
    // to fail the run).
    std::function<void(engine::World&, const CommandLine::Parsed&)> finished;
    ScriptExtensions scriptExtensions;
    std::function<nlohmann::json(engine::World&)> dump;
};

// Returns the process exit code: 0, 1 for a failed run or script, 2 for a
// malformed command line (printed with the usage).
int RunApp(const App& app, const std::vector<std::string>& arguments);

} // namespace runner
