#include "apps/sandbox/SandboxHost.h"

#include <thread>

#include "engine/platform/host/Host.h"
#include "engine/platform/host/RecordingHost.h"
#include "engine/runtime/World.h"
#include "sandbox/ads/AdEventsProxy.h"

namespace sandbox::app {

namespace {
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
