#include "sandbox/ads/AdEventsProxy.h"

#include "sandbox/ads/SandboxBridgeConstants.h"

namespace sandbox {

AdEventsProxy::AdEventsProxy(AdType type)
    : engine::JavaProxy(SandboxBridgeConstants::adCallbackClass()), adType(type),
      adTypeName(AdTypeName(type)) {}

engine::HostValue AdEventsProxy::Invoke(std::string_view method, const engine::HostArgs&) {
    // Nothing is logged here: the log belongs to the main thread.
    if (method == kOnAdClose) {
        IsAdsCompleted.store(true, std::memory_order_release);
    }
    return {};
}

} // namespace sandbox
