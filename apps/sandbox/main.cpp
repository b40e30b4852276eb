// The sandbox application: opens the sandbox scene in a window (or headless),
// plays a script of input events, and writes the state dump and a screenshot
// when asked.

#include <fstream>
#include <iostream>
#include <memory>

#include "apps/sandbox/SandboxOptions.h"
#include "apps/sandbox/SandboxScript.h"
#include "apps/sandbox/StateDump.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/SdlRuntime.h"
#include "engine/platform/host/DesktopHost.h"
#include "engine/platform/host/Host.h"
#include "engine/runtime/World.h"
#include "sandbox/RegisterSandboxTypes.h"

namespace {

using sandbox::app::HostKind;
using sandbox::app::SandboxOptions;
using sandbox::app::SandboxScript;

void WriteDump(engine::World& world, const std::string& file) {
    std::ofstream(file) << sandbox::app::DumpState(world).dump(2) << "\n";
}

engine::RunOptions RunOptionsFor(const SandboxOptions& options) {
    engine::RunOptions run;
    run.headless = options.headless;
    run.frames = options.frames.value_or(options.headless ? 600 : -1);
    run.fixedDt = options.headless || options.frames ? options.dt : 0.0f;
    if (options.screenshot) {
        run.screenshot = *options.screenshot;
    }
    return run;
}

// Before the scene loads: bridge objects keep the backend they were made with.
void InstallHost(HostKind kind) {
    switch (kind) {
    case HostKind::Desktop:
        engine::Host::SetBackend(std::make_shared<engine::DesktopHost>());
        break;
    case HostKind::Recording:
        engine::Host::SetBackend(std::make_shared<engine::RecordingHost>());
        break;
    case HostKind::None:
        engine::Host::SetBackend(nullptr);
        break;
    }
}

int Run(const SandboxOptions& options) {
    engine::Log::SetEchoDebug(options.verbose);
    sandbox::RegisterSandboxTypes();
    InstallHost(options.hostKind());
    engine::World world;
    std::optional<SandboxScript> script;
    try {
        if (options.script) {
            script = SandboxScript::Load(*options.script);
        }
        engine::SceneFile::Load(world.scene(), options.scene, true);
        if (script) {
            script->CheckWidgets(world);
            script->SetDumpWriter(WriteDump);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    engine::Log::Info("sandbox: loaded " + options.scene);

    engine::RunOptions run = RunOptionsFor(options);
    std::string scriptFailure;
    run.beforeFrame = [&](engine::World& w, int frame) {
        if (script && scriptFailure.empty()) {
            try {
                script->ApplyBefore(w, frame);
            } catch (const sandbox::app::ScriptError& error) {
                scriptFailure = error.what();
                engine::Application::Quit();
            }
        }
    };
    int exitCode = 0;
    try {
        exitCode = engine::SdlRuntime::Run(world, run);
    } catch (const std::exception& error) {
        std::cerr << "sandbox: " << error.what() << "\n";
        return 1;
    }
    if (options.dumpState) {
        WriteDump(world, *options.dumpState);
    }
    if (!scriptFailure.empty()) {
        std::cerr << scriptFailure << "\n";
        return 1;
    }
    engine::Log::Info("sandbox: ran " + std::to_string(world.time().frameCount) + " frames");
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return Run(SandboxOptions::Parse(arguments));
    } catch (const std::invalid_argument& error) {
        std::cerr << error.what() << "\n" << SandboxOptions::Usage() << "\n";
        return 2;
    }
}
