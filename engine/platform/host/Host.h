#pragma once
// The process-wide end of the bridge: which backend answers calls and the
// names of the host's classes. Used from the main thread only.

#include <memory>
#include <vector>

#include "engine/platform/host/HostBackend.h"
#include "engine/platform/host/HostSettings.h"
#include "engine/platform/host/RecordingHost.h"

namespace engine {

class Host {
public:
    static HostSettings& settings();

    // The backend new bridge objects talk to; a NullHost until one is set.
    // nullptr puts the NullHost back. Objects already created keep theirs.
    static void SetBackend(std::shared_ptr<HostBackend> backend);
    static const std::shared_ptr<HostBackend>& backend();

    // Keeps every proxy among `args` alive for the rest of the process: the
    // host may call a callback at any later time, from any thread.
    static void RetainProxies(const HostArgs& args);

    // The calls the current backend recorded; empty when it does not record.
    static std::vector<HostCall> RecordedCalls();
};

} // namespace engine
