// The sandbox application: opens the sandbox scene in a window (or headless),
// plays a script of input events, and writes the state dump and a screenshot
// when asked. `--demo` spawns and removes a few registered things so that a
// headless run shows the registry and the limits at work.

#include <fstream>
#include <iostream>
#include <memory>

#include "apps/sandbox/SandboxOptions.h"
#include "apps/sandbox/SandboxScript.h"
#include "apps/sandbox/StateDump.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/platform/SdlRuntime.h"
#include "engine/platform/host/DesktopHost.h"
#include "engine/platform/host/Host.h"
#include "engine/puppet/RegisterPuppetTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/runtime/World.h"
#include "engine/ui/RegisterUiTypes.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/SceneObjects.h"

namespace {

using sandbox::ObjectDestroyer;
using sandbox::SceneObjects;
using sandbox::app::HostKind;
using sandbox::app::SandboxOptions;
using sandbox::app::SandboxScript;

void SpawnDemoCrate(engine::World& world, SceneObjects& registry, float x) {
    auto crate = engine::Template::Load("templates/crate.json");
    auto& object = engine::Instantiate(*crate, engine::Vector3(x, 0, 0), engine::Quaternion());
    auto* destroyer = object.GetComponent<ObjectDestroyer>();
    destroyer->Initialize(registry);
    registry.AddObject(*destroyer);
    engine::Log::Info("demo: spawned " + object.name() + " with id " +
                      std::to_string(destroyer->GetID()) + " at frame " +
                      std::to_string(world.time().frameCount));
}

// Frames 10-12 spawn three crates, frame 30 deletes the middle one, frame 60 clears.
void RunDemoStep(engine::World& world, int frame) {
    auto* registry = world.scene().FindComponent<SceneObjects>();
    if (!registry) {
        return;
    }
    if (frame >= 10 && frame <= 12) {
        SpawnDemoCrate(world, *registry, static_cast<float>(frame - 11));
    } else if (frame == 30 && registry->sceneObjects.size() > 1) {
        registry->sceneObjects[1]->DestroyObject();
        engine::Log::Info("demo: deleted id 1; ids now 0.." +
                          std::to_string(registry->sceneObjects.size() - 1));
    } else if (frame == 60) {
        registry->DeleteAll();
        engine::Log::Info("demo: cleared the field");
    }
}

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

int Run(const SandboxOptions& options, bool demo) {
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterAnimTypes();
    engine::RegisterPuppetTypes();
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
        if (demo) {
            RunDemoStep(w, frame);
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
    const bool demo = std::erase(arguments, "--demo") > 0;
    try {
        return Run(SandboxOptions::Parse(arguments), demo);
    } catch (const std::invalid_argument& error) {
        std::cerr << error.what() << "\n" << SandboxOptions::Usage() << "\n";
        return 2;
    }
}
