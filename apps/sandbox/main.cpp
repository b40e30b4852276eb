// The sandbox application. Until the window backend lands it always runs
// headless; `--demo` spawns and removes a few registered things so that a run
// shows the registry and the limits at work.

#include <fstream>
#include <iostream>

#include "apps/sandbox/SandboxOptions.h"
#include "apps/sandbox/StateDump.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/SceneObjects.h"

namespace {

using sandbox::ObjectDestroyer;
using sandbox::SceneObjects;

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

// Frame 10-12 spawn three crates, frame 30 deletes the middle one, frame 60 clears.
void RunDemoStep(engine::World& world) {
    auto* registry = world.scene().FindComponent<SceneObjects>();
    if (!registry) {
        return;
    }
    const int frame = world.time().frameCount;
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

int Run(const sandbox::app::SandboxOptions& options, bool demo) {
    sandbox::RegisterSandboxTypes();
    engine::World world;
    try {
        const auto roots = engine::SceneFile::Load(world.scene(), options.scene, true);
        engine::Log::Info("sandbox: loaded " + options.scene + " (" + std::to_string(roots.size()) +
                          " root objects)");
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    if (!options.headless) {
        engine::Log::Warning("sandbox: no window backend yet, running headless");
    }
    const int frames = options.frames.value_or(120);
    for (int i = 0; i < frames; ++i) {
        world.Frame(options.dt);
        if (demo) {
            RunDemoStep(world);
        }
    }
    const nlohmann::json state = sandbox::app::DumpState(world);
    engine::Log::Info("sandbox: ran " + std::to_string(frames) + " frames; registry holds " +
                      std::to_string(state["registry"].size()) + "; limits " +
                      state["limits"].dump());
    if (options.dumpState) {
        std::ofstream(*options.dumpState) << state.dump(2) << "\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool demo = std::erase(arguments, "--demo") > 0;
    try {
        return Run(sandbox::app::SandboxOptions::Parse(arguments), demo);
    } catch (const std::invalid_argument& error) {
        std::cerr << error.what() << "\n" << sandbox::app::SandboxOptions::Usage() << "\n";
        return 2;
    }
}
