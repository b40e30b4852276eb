#include "engine/platform/host/DesktopHost.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/platform/host/DesktopInterstitial.h"
#include "engine/platform/host/Host.h"
#include "engine/runtime/World.h"

namespace engine {

DesktopHost::DesktopHost() : DesktopHost(Settings{5.0f, Host::settings().BridgeClass()}) {}

DesktopHost::DesktopHost(Settings settings)
    : settings_(std::move(settings)), thread_(std::make_shared<HostThread>()) {
    // The isfinite test also catches NaN, which the comparison with zero would let through.
    if (!std::isfinite(settings_.interstitialSeconds) || settings_.interstitialSeconds < 0.0f) {
        throw std::invalid_argument("interstitialSeconds must be a finite number >= 0");
    }
    if (settings_.bridgeClass.empty()) {
        throw std::invalid_argument("bridgeClass must not be empty");
    }
}

HostValue DesktopHost::Respond(const HostCall& call) {
    if (call.kind != HostCallKind::Call || call.className != settings_.bridgeClass) {
        return RecordingHost::Respond(call);
    }
    if (call.method == kSetBridgeCallback) {
        const auto* proxy = call.args.size() == 1
                                ? std::get_if<std::shared_ptr<JavaProxy>>(&call.args[0])
                                : nullptr;
        if (!proxy || !*proxy) {
            Log::Warning("DesktopHost: setBridgeCallback expects one callback proxy; ignored");
            return {};
        }
        // A later callback for the same bridge object replaces the earlier one.
        callbacks_[call.object] = *proxy;
    } else if (call.method == kShowInterstitial) {
        ShowInterstitial(call.object);
    } else if (call.method == kCloseActivity && World::CurrentOrNull()) {
        Application::Quit();
    }
    return {};
}

void DesktopHost::ShowInterstitial(HostObjectId bridge) {
    World* world = World::CurrentOrNull();
    if (!world) {
        Log::Warning("DesktopHost: no world to show an interstitial in");
        return;
    }
    const auto found = callbacks_.find(bridge);
    // Without a registered callback the interstitial is still shown; DeliverClose then has nothing
    // to report.
    std::shared_ptr<JavaProxy> callback = found == callbacks_.end() ? nullptr : found->second;
    const bool shown = world->GetOrAddSystem<DesktopInterstitial>().Show(
        settings_.interstitialSeconds,
        [thread = thread_, callback] { DeliverClose(*thread, callback); });
    if (!shown) {
        Log::Warning("DesktopHost: an interstitial is already on screen; request ignored");
    }
}

void DesktopHost::DeliverClose(HostThread& thread, const std::shared_ptr<JavaProxy>& callback) {
    if (!callback) {
        return; // the bridge was given no callback: there is no one to tell
    }
    auto delivered = thread.Post([callback] { callback->Invoke(kOnAdClose, {}); });
    // Giving up does not cancel the work: it stays with the host thread, and dropping this future
    // does not block.
    if (delivered.wait_for(kDeliveryWait) != std::future_status::ready) {
        Log::Warning("DesktopHost: onAdClose is still being delivered");
        return;
    }
    try {
        // get rethrows what the callback threw on the host thread, so the failure is logged here
        // on the waiting side.
        delivered.get();
    } catch (const std::exception& error) {
        Log::Error(std::string("DesktopHost: onAdClose failed: ") + error.what());
    }
}

} // namespace engine
