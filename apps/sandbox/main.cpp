// The sandbox application: opens the sandbox scene in a window (or headless),
// plays a script of input events, and writes the state dump and a screenshot
// when asked (see apps/runner).

#include "apps/runner/AppRunner.h"
#include "apps/sandbox/SandboxHost.h"
#include "apps/sandbox/SavedFieldOptions.h"
#include "apps/sandbox/StateDump.h"
#include "engine/runtime/World.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/SceneObjects.h"

namespace {

// "<widget>@<registry id>" finds the widget inside that registered thing.
engine::Transform* RegisteredThing(engine::World& world, int id) {
    auto* registry = world.scene().FindComponent<sandbox::SceneObjects>();
    if (!registry || id >= static_cast<int>(registry->sceneObjects.size())) {
        return nullptr;
    }
    sandbox::ObjectDestroyer* thing = registry->sceneObjects[static_cast<std::size_t>(id)].get();
    return thing ? &thing->transform().root() : nullptr;
}

runner::App SandboxApp() {
    runner::App app;
    app.name = "sandbox";
    app.defaultScene = "scenes/sandbox.json";
    app.registerTypes = sandbox::RegisterSandboxTypes;
    app.declareOptions = [](runner::CommandLine& commandLine) {
        sandbox::app::DeclareHostOption(commandLine);
        sandbox::app::DeclareSavedFieldOptions(commandLine);
    };
    app.prepare = sandbox::app::InstallHost;
    app.loaded = sandbox::app::LoadSavedField;
    app.finished = sandbox::app::SaveSavedField;
    app.scriptExtensions.actions["hostCallback"] = sandbox::app::HostCallbackAction();
    app.scriptExtensions.spawnedRoot = RegisteredThing;
    app.dump = sandbox::app::DumpState;
    return app;
}

} // namespace

int main(int argc, char** argv) {
    return runner::RunApp(SandboxApp(), {argv + 1, argv + argc});
}
