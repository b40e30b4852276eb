#pragma once
// One world's end of the bridge: which backend answers calls, the names of the
// host's classes and the callback proxies kept for the host. Every world has
// its own (made on first use), so two worlds in one process never answer or
// record each other's calls; the static calls act on the current world's, or
// on the process's while no world is current. Used from the main thread only.

#include <memory>
#include <vector>

#include "engine/platform/host/HostBackend.h"
#include "engine/platform/host/HostSettings.h"
#include "engine/platform/host/RecordingHost.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

class Host final : public WorldSystem {
public:
    Host();
    explicit Host(World& world);

    static HostSettings& settings();

    // The backend new bridge objects talk to; a NullHost until one is set.
    // nullptr puts the NullHost back. Objects already created keep theirs.
    static void SetBackend(std::shared_ptr<HostBackend> backend);
    static const std::shared_ptr<HostBackend>& backend();

    // Keeps every proxy among `args` alive as long as the world: the host may
    // call a callback at any later time, from any thread.
    static void RetainProxies(const HostArgs& args);

    // The calls the current backend recorded; empty when it does not record.
    static std::vector<HostCall> RecordedCalls();

private:
    static Host& Current();

    HostSettings settings_;
    std::shared_ptr<HostBackend> backend_;
    std::vector<std::shared_ptr<JavaProxy>> retainedProxies_;
};

} // namespace engine
