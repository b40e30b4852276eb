#pragma once
// Requests interstitials from the host. Creating one registers a new bridge
// object (the class-wide `obj`, replacing the previous one) with a new
// callback proxy.

#include <memory>

#include "engine/platform/host/JavaObject.h"
#include "sandbox/ads/AdEventsProxy.h"

namespace sandbox {

class CASInterstitialAd {
public:
    static constexpr std::string_view kSetBridgeCallback = "setBridgeCallback";
    static constexpr std::string_view kShowInterstitial = "showInterstitial";
    static constexpr std::string_view kCloseActivity = "closeActivity";

    // The host bridge object; empty until the first requester is created.
    static std::unique_ptr<engine::JavaObject> obj;

    CASInterstitialAd();
    CASInterstitialAd(const CASInterstitialAd&) = delete;
    CASInterstitialAd& operator=(const CASInterstitialAd&) = delete;

    // Asks the host to show an interstitial; no effect without a bridge object.
    void showInterstitial();
    // Asks the host to close the activity hosting the game (the exit button);
    // no effect without a bridge object.
    static void closeActivity();
    const std::shared_ptr<AdEventsProxy>& Getproxy() const { return _proxy; }

private:
    std::shared_ptr<AdEventsProxy> _proxy;
};

} // namespace sandbox
