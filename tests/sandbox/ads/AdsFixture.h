#pragma once
// A headless world with a recording host, the alert panel (with its label)
// and a way to add a scheduler configured as a scene file would, before it is
// enabled. Time runs in exact quarter seconds.

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/host/Host.h"
#include "engine/platform/host/RecordingHost.h"
#include "engine/runtime/World.h"
#include "engine/ui/Text.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/ads/AdsStarter.h"
#include "sandbox/ads/CASInterstitialAd.h"
#include "sandbox/ads/UICanvasAdsAlert.h"

namespace sandbox::testing {

class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.25f; // seconds, exact in binary

    AdsFixture() {
        RegisterSandboxTypes();
        engine::Host::SetBackend(host);
        auto& canvas = world.scene().CreateObject("Canvas");
        alert = &canvas.AddComponent<UICanvasAdsAlert>();
        auto& panel = world.scene().CreateObject("Panel_AdsAlert", &canvas.transform());
        label =
            &world.scene().CreateObject("Message", &panel.transform()).AddComponent<engine::Text>();
        panel.SetActive(false);
        alert->panel = &panel;
        alert->textMessage = label;
    }
    ~AdsFixture() override {
        CASInterstitialAd::obj.reset();
        engine::Host::SetBackend(nullptr);
    }

    AdsStarter& AddScheduler(int waitTime = 90, int waitTimeAlert = 3) {
        auto& object = world.scene().CreateObject("Ads");
        object.SetActive(false);
        auto& ads = object.AddComponent<AdsStarter>();
        ads.waitTime = waitTime;
        ads.waitTimeAlert = waitTimeAlert;
        ads._uiAdsAlert = alert;
        object.SetActive(true);
        return ads;
    }

    std::size_t Requests() const { return host->CallsTo("showInterstitial").size(); }
    double LastRequestTime() const { return host->CallsTo("showInterstitial").back().time; }
    // Frames of kDt until the next interstitial request, at most `seconds` of them.
    void StepUntilRequest(double seconds) {
        const std::size_t before = Requests();
        for (double t = 0; t < seconds && Requests() == before; t += kDt) {
            world.Frame(kDt);
        }
        ASSERT_GT(Requests(), before) << "no request within " << seconds << " s";
    }

    std::shared_ptr<engine::RecordingHost> host = std::make_shared<engine::RecordingHost>();
    engine::World world;
    UICanvasAdsAlert* alert = nullptr;
    engine::Text* label = nullptr;
};

} // namespace sandbox::testing
