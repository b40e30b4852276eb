/*
 * Routes the static bridge calls to the Host that Current picks, so settings, backend and retained
 * proxies switch together with the current world.
 */
#include "engine/platform/host/Host.h"

#include "engine/platform/host/NullHost.h"
#include "engine/runtime/World.h"

namespace engine {

Host::Host() : backend_(std::make_shared<NullHost>()) {}

Host::Host(World&) : Host() {}

Host& Host::Current() {
    if (World* world = World::CurrentOrNull()) {
        return world->GetOrAddSystem<Host>();
    }
    // Built on first use without a world, and kept apart from every world's own Host.
    static Host process;
    return process;
}

HostSettings& Host::settings() {
    return Current().settings_;
}

void Host::SetBackend(std::shared_ptr<HostBackend> backend) {
    // Null is replaced here, so callers of backend() always get an object.
    Current().backend_ = backend ? std::move(backend) : std::make_shared<NullHost>();
}

const std::shared_ptr<HostBackend>& Host::backend() {
    return Current().backend_;
}

void Host::RetainProxies(const HostArgs& args) {
    AddNewProxies(args, Current().retainedProxies_);
}

std::vector<HostCall> Host::RecordedCalls() {
    // Matches backends derived from RecordingHost too; the caller receives a copy of the list.
    const auto* recording = dynamic_cast<const RecordingHost*>(Current().backend_.get());
    return recording ? recording->calls() : std::vector<HostCall>{};
}

} // namespace engine
