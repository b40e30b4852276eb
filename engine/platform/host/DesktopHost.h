#pragma once
// Plays the host application on a desktop, for objects of the bridge class:
// "setBridgeCallback" keeps the callback proxy of that bridge object;
// "showInterstitial" puts the simulated interstitial (DesktopInterstitial) on
// the current world's screen and, once it is closed or its time is up, calls
// "onAdClose" on that callback from the host's own thread; "closeActivity"
// asks the application to quit. Every call is recorded (RecordingHost).
//
// The main thread waits (briefly, bounded) for the close report to be
// delivered, so the report is always seen by the next frame and a run with a
// fixed dt stays deterministic.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/host/HostThread.h"
#include "engine/platform/host/RecordingHost.h"

namespace engine {

class DesktopHost final : public RecordingHost {
public:
    struct Settings {
        float interstitialSeconds = 5.0f; // unscaled seconds on screen unless closed sooner
        std::string bridgeClass;          // the class it plays the host's part for
    };
    static constexpr std::string_view kSetBridgeCallback = "setBridgeCallback";
    static constexpr std::string_view kShowInterstitial = "showInterstitial";
    static constexpr std::string_view kCloseActivity = "closeActivity";
    static constexpr std::string_view kOnAdClose = "onAdClose";
    // How long the main thread waits for a close report to be delivered.
    static constexpr std::chrono::seconds kDeliveryWait{2};

    // The bridge class of Host::settings() and a 5 s interstitial.
    DesktopHost();
    // Throws std::invalid_argument unless interstitialSeconds is finite and
    // >= 0 and bridgeClass is not empty.
    explicit DesktopHost(Settings settings);

    const Settings& settings() const { return settings_; }

protected:
    HostValue Respond(const HostCall& call) override;

private:
    void ShowInterstitial(HostObjectId bridge);
    static void DeliverClose(HostThread& thread, const std::shared_ptr<JavaProxy>& callback);

    Settings settings_;
    std::map<HostObjectId, std::shared_ptr<JavaProxy>> callbacks_; // by bridge object
    // Shared with interstitials on screen, which may outlive this host.
    std::shared_ptr<HostThread> thread_;
};

} // namespace engine
