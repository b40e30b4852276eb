/*
 * Runs interstitial ads against a recording host and reads back which calls it got, in what order
 * and on which object. The current bridge object sits in the static obj, shared by all instances,
 * so the latest constructor decides where later requests go. The host's class names come from
 * process-wide settings.
 */
#include "tests/sandbox/ads/AdsFixture.h"

namespace sandbox {
namespace {

using CASInterstitialAdTest = testing::AdsFixture;

TEST_F(CASInterstitialAdTest, CreatingRegistersANewBridgeObjectWithItsCallback) {
    CASInterstitialAd first;
    // A copy, so entries 0 and 1 still describe the first ad once the second one has made calls of
    // its own.
    const auto calls = host->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].className, "pilkin.vodo.feature.game.sandbox.SandboxBridge");
    EXPECT_EQ(calls[0].method, "<init>");
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[1].method, "setBridgeCallback");
    EXPECT_EQ(calls[1].object, calls[0].object);
    EXPECT_EQ(calls[1].args,
              (engine::HostArgs{std::shared_ptr<engine::JavaProxy>(first.Getproxy())}));

    const AdEventsProxy& proxy = *first.Getproxy();
    EXPECT_EQ(proxy.interfaceName(), "pilkin.vodo.feature.game.sandbox.SandboxCallback");
    EXPECT_EQ(proxy.adType, AdType::Interstitial);
    EXPECT_EQ(proxy.adTypeName, "Interstitial");
    EXPECT_FALSE(proxy.IsAdsCompleted.load());

    CASInterstitialAd second;
    first.showInterstitial();
    EXPECT_EQ(host->CallsTo("showInterstitial").front().object, CASInterstitialAd::obj->id())
        << "every requester asks through the newest bridge object";
    EXPECT_NE(CASInterstitialAd::obj->id(), calls[0].object);
}

TEST_F(CASInterstitialAdTest, CloseActivityNeedsABridgeObject) {
    // Needs obj to be empty when the test starts; the call is then dropped before it reaches the
    // host.
    CASInterstitialAd::closeActivity();
    EXPECT_TRUE(host->calls().empty());
    CASInterstitialAd ad;
    CASInterstitialAd::closeActivity();
    ASSERT_EQ(host->CallsTo("closeActivity").size(), 1u);
    EXPECT_EQ(host->CallsTo("closeActivity").front().object, CASInterstitialAd::obj->id());
}

TEST_F(CASInterstitialAdTest, TheHostsNamesAreSettings) {
    const engine::HostSettings saved = engine::Host::settings();
    engine::Host::settings().pluginPackage = "com.example.host";
    CASInterstitialAd ad;
    // Put back before the checks because the settings outlive this test. Both names still show the
    // changed package, as they were taken during construction.
    engine::Host::settings() = saved;
    EXPECT_EQ(host->calls().front().className, "com.example.host.SandboxBridge");
    EXPECT_EQ(ad.Getproxy()->interfaceName(), "com.example.host.SandboxCallback");
}

} // namespace
} // namespace sandbox
