/*
 * Runs the advertisement cycle with a coroutine and a polled flag. Start launches the countdown,
 * the countdown opens the alert and ends by requesting an interstitial, and Update begins the next
 * countdown once a close report is in. state_ only records the phase for readers, while
 * requestOutstanding_ decides whether a report counts.
 */
#include "sandbox/ads/AdsStarter.h"

#include "engine/core/Log.h"
#include "engine/platform/host/Host.h"
#include "engine/runtime/World.h"

namespace sandbox {

engine::Ref<AdsStarter> AdsStarter::Instance;

const engine::TypeInfo& AdsStarter::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<AdsStarter, Behaviour>(
        "AdsStarter", [](engine::TypeBuilder<AdsStarter>& t) {
            t.Field("waitTime", &AdsStarter::waitTime)
                .Field("waitTimeAlert", &AdsStarter::waitTimeAlert)
                .Field("_uiAdsAlert", &AdsStarter::_uiAdsAlert)
                .Method("StartAdsTimer", &AdsStarter::StartAdsTimer)
                .Method("ShowAdsAlert", &AdsStarter::ShowAdsAlert)
                .Method("ShowAd", &AdsStarter::ShowAd);
        });
    return type;
}

void AdsStarter::StartAdsTimer() {
    StartSequence(Countdown());
}

void AdsStarter::ShowAdsAlert() {
    state_ = State::Alerting;
    if (_uiAdsAlert) {
        _uiAdsAlert->Open(waitTimeAlert);
    }
}

void AdsStarter::ShowAd() {
    state_ = State::Waiting;
    requestOutstanding_ = true;
    if (_adsInterstitial) {
        _adsInterstitial->showInterstitial();
    }
}

std::string_view AdsStarter::StateName(State state) {
    switch (state) {
    case State::Alerting:
        return "alerting";
    case State::Waiting:
        return "waiting";
    default:
        return "counting";
    }
}

bool AdsStarter::alertVisible() const {
    return _uiAdsAlert && _uiAdsAlert->isOpen();
}

std::string AdsStarter::alertText() const {
    return _uiAdsAlert ? _uiAdsAlert->message() : std::string();
}

std::vector<engine::HostCall> AdsStarter::hostCalls() const {
    return engine::Host::RecordedCalls();
}

void AdsStarter::Awake() {
    // The first scheduler to wake keeps the slot, and a later one leaves Instance alone. OnEnable
    // and Start check IsDestroyRequested() because they may still run on the duplicate before it
    // is gone.
    if (Instance && Instance.get() != this) {
        engine::Destroy(*this);
        return;
    }
    engine::Log::Debug("InitAdsStarter");
    Instance = this;
}

void AdsStarter::OnEnable() {
    // A duplicate about to go must not replace the scheduler's bridge object.
    if (!IsDestroyRequested()) {
        _adsInterstitial = std::make_unique<CASInterstitialAd>();
    }
}

void AdsStarter::Start() {
    if (!IsDestroyRequested()) {
        StartAdsTimer();
    }
}

void AdsStarter::Update() {
    // Taking the flag also clears it, so a report is handled in one frame only, and several
    // arriving between two frames count as one.
    if (!_adsInterstitial || !_adsInterstitial->Getproxy()->TakeCompleted()) {
        return;
    }
    if (!requestOutstanding_) {
        engine::Log::Warning(
            "AdsStarter: a close report arrived with no interstitial outstanding; ignored");
        return;
    }
    // Cleared before the restart, so a repeated report for the same request takes the warning
    // branch above.
    requestOutstanding_ = false;
    StartAdsTimer();
}

engine::Sequence AdsStarter::Countdown() {
    state_ = State::Counting;
    // The count includes 0: the default waitTime of 90 gives 91 waits, a waitTime of 0 gives one,
    // and a negative value gives none.
    for (int remaining = waitTime; remaining >= 0; --remaining) {
        co_await engine::WaitSeconds{1.0f};
    }
    ShowAdsAlert();
    // A wait always ends in a later frame; with no alert time the request
    // goes out in the frame the alert opens.
    if (waitTimeAlert > 0) {
        co_await engine::WaitSeconds{static_cast<float>(waitTimeAlert)};
    }
    ShowAd();
}

} // namespace sandbox
