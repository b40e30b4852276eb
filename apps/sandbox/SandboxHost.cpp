#include "apps/sandbox/SandboxHost.h"

#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/platform/host/DesktopHost.h"
#include "engine/platform/host/Host.h"
#include "engine/platform/host/RecordingHost.h"
#include "engine/runtime/World.h"
#include "sandbox/ads/AdEventsProxy.h"

namespace sandbox::app {

namespace {
std::shared_ptr<engine::HostBackend> HostNamed(const std::string& name) {
    if (name == "desktop") {
        return std::make_shared<engine::DesktopHost>();
    }
    if (name == "recording") {
        return std::make_shared<engine::RecordingHost>();
    }
    if (name == "none") {
        return nullptr;
    }
    throw std::invalid_argument("--host expects desktop, recording or none, got \"" + name + "\"");
}

void FireHostCallback(engine::World&, const runner::ScriptEvent& event) {
    const auto host = std::dynamic_pointer_cast<engine::RecordingHost>(engine::Host::backend());
    if (!host) {
        event.Fail("the host does not take callbacks (run with --host recording)");
    }
    // The host calls back on a thread of its own; joining keeps the run
    // deterministic: the report is in before the frame runs.
    bool fired = false;
    std::thread hostThread([&] { fired = host->Fire(event.value.get<std::string>()); });
    hostThread.join();
    if (!fired) {
        event.Fail("the host was handed no callback");
    }
}
} // namespace

void DeclareHostOption(runner::CommandLine& commandLine) {
    commandLine.Option("--host", "desktop|recording|none",
                       "who answers the host bridge: the simulated host application (desktop, "
                       "the default in a window), a recorder whose callbacks a script fires with "
                       "hostCallback (recording, the default with --headless), or nobody (none)");
}

void InstallHost(engine::World& world, const runner::CommandLine::Parsed& parsed) {
    const std::string name =
        parsed.Text("--host").value_or(parsed.Has("--headless") ? "recording" : "desktop");
    world.MakeCurrent();
    engine::Host::SetBackend(HostNamed(name));
}

runner::ScriptAction HostCallbackAction() {
    // The names of the callback interface the sandbox hands the host.
    return {[](const nlohmann::json& value) {
                return value.is_string() && value.get<std::string>() == AdEventsProxy::kOnAdClose
                           ? std::string()
                           : "expects a callback name: onAdClose";
            },
            FireHostCallback};
}

} // namespace sandbox::app
