/*
 * Turns requests into named calls on one static bridge object, which answers through the proxy
 * given to it at construction.
 */
#include "sandbox/ads/CASInterstitialAd.h"

#include "sandbox/ads/SandboxBridgeConstants.h"

namespace sandbox {

std::unique_ptr<engine::JavaObject> CASInterstitialAd::obj;

CASInterstitialAd::CASInterstitialAd()
    : _proxy(std::make_shared<AdEventsProxy>(AdType::Interstitial)) {
    // The assignment destroys the previous bridge object, so requesters made earlier also call
    // through the new one.
    obj = std::make_unique<engine::JavaObject>(SandboxBridgeConstants::consentAds());
    obj->Call(kSetBridgeCallback, _proxy);
}

void CASInterstitialAd::showInterstitial() {
    if (obj) {
        obj->Call(kShowInterstitial);
    }
}

void CASInterstitialAd::closeActivity() {
    if (obj) {
        obj->Call(kCloseActivity);
    }
}

} // namespace sandbox
