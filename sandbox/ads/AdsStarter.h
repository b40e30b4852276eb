#pragma once
// The interstitial schedule. A countdown of waitTime + 1 one-second waits,
// then the alert for waitTimeAlert seconds, then an interstitial request;
// the next countdown starts in the first frame after the host reports the
// interstitial closed. A close report with no request outstanding (a host
// reporting twice, or unprompted) is logged and ignored, so two countdowns
// never run at once. One scheduler per scene: a second one destroys itself.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/host/RecordingHost.h"
#include "engine/runtime/Behaviour.h"
#include "sandbox/ads/CASInterstitialAd.h"
#include "sandbox/ads/UICanvasAdsAlert.h"

namespace sandbox {

class AdsStarter : public engine::Behaviour {
    ENGINE_COMPONENT(AdsStarter, engine::Behaviour)
public:
    enum class State { Counting, Alerting, Waiting };

    // The registered scheduler; reads empty once it is destroyed.
    static engine::Ref<AdsStarter> Instance;

    int waitTime = 90;     // seconds counted down before the alert (waitTime + 1 waits)
    int waitTimeAlert = 3; // seconds the alert shows before the request
    engine::Ref<UICanvasAdsAlert> _uiAdsAlert;
    std::unique_ptr<CASInterstitialAd> _adsInterstitial; // created on every enable

    // Starts a countdown; one still running is not stopped.
    void StartAdsTimer();
    void ShowAdsAlert();
    void ShowAd();

    // For the state dump.
    State state() const { return state_; }
    static std::string_view StateName(State state); // "counting", "alerting", "waiting"
    bool alertVisible() const;
    std::string alertText() const;
    // Every call made through the bridge, when the host records them.
    std::vector<engine::HostCall> hostCalls() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    engine::Sequence Countdown();

    State state_ = State::Counting;
    bool requestOutstanding_ = false; // an interstitial was requested, no close report yet
};

} // namespace sandbox
