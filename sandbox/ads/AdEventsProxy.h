#pragma once
// The callback object handed to the bridge. The host calls "onAdClose" on it
// from a thread of its own, possibly long after it was handed over, so the
// completion flag is the only state it touches and it is atomic; the bridge
// keeps the proxy alive for the rest of the process.

#include <atomic>
#include <string>

#include "engine/platform/host/JavaProxy.h"
#include "sandbox/ads/AdType.h"

namespace sandbox {

class AdEventsProxy final : public engine::JavaProxy {
public:
    static constexpr std::string_view kOnAdClose = "onAdClose";

    const AdType adType;
    const std::string adTypeName;
    std::atomic<bool> IsAdsCompleted{false}; // set by the host's thread on "onAdClose"

    explicit AdEventsProxy(AdType type);

    // Reads and clears the flag in one step, so a report arriving between a
    // read and a clear is never lost; main thread.
    bool TakeCompleted() { return IsAdsCompleted.exchange(false, std::memory_order_acq_rel); }

    // Any thread.
    engine::HostValue Invoke(std::string_view method, const engine::HostArgs& args) override;
};

} // namespace sandbox
