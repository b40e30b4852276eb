#include "engine/platform/host/Host.h"

#include "engine/platform/host/NullHost.h"

namespace engine {

namespace {
std::shared_ptr<HostBackend>& CurrentBackend() {
    static std::shared_ptr<HostBackend> backend = std::make_shared<NullHost>();
    return backend;
}

std::vector<std::shared_ptr<JavaProxy>>& RetainedProxies() {
    static std::vector<std::shared_ptr<JavaProxy>> proxies;
    return proxies;
}
} // namespace

HostSettings& Host::settings() {
    static HostSettings settings;
    return settings;
}

void Host::SetBackend(std::shared_ptr<HostBackend> backend) {
    CurrentBackend() = backend ? std::move(backend) : std::make_shared<NullHost>();
}

const std::shared_ptr<HostBackend>& Host::backend() {
    return CurrentBackend();
}

void Host::RetainProxies(const HostArgs& args) {
    AddNewProxies(args, RetainedProxies());
}

std::vector<HostCall> Host::RecordedCalls() {
    const auto* recording = dynamic_cast<const RecordingHost*>(CurrentBackend().get());
    return recording ? recording->calls() : std::vector<HostCall>{};
}

} // namespace engine
