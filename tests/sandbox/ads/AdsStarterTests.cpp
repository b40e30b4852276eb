/*
 * Checks when the ad scheduler shows its alert, when it requests an interstitial, and how a close
 * report starts the next round. Tests add a scheduler, step the world in quarter seconds and read
 * the calls recorded by the host. The scheduler waits after each request until a report arrives,
 * so a test fires one by hand, from a second thread, or leaves it to the desktop host. Times can
 * be compared exactly, because a quarter second has an exact binary form.
 */
#include "tests/sandbox/ads/AdsFixture.h"

#include <ostream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/host/DesktopHost.h"

namespace sandbox {
namespace {

using AdsStarterTest = testing::AdsFixture;

struct Timing {
    int waitTime;
    int waitTimeAlert;
    double alertAt;   // seconds after the scheduler first ran
    double requestAt; // seconds after the scheduler first ran
    friend std::ostream& operator<<(std::ostream& out, const Timing& t) {
        return out << "waitTime " << t.waitTime << ", waitTimeAlert " << t.waitTimeAlert;
    }
};

class AdsStarterTimingTest : public testing::AdsFixture,
                             public ::testing::WithParamInterface<Timing> {};

TEST_P(AdsStarterTimingTest, TheAlertAndTheFirstRequestComeAtTheirTimes) {
    const Timing& c = GetParam();
    auto& ads = AddScheduler(c.waitTime, c.waitTimeAlert);
    world.Frame(kDt); // the scheduler's first run
    const double start = world.time().time;
    // Stands for "not seen yet"; zero would not do, since the alert may open at time 0.
    double alertAt = -1;
    for (int frame = 0;; ++frame) {
        // Looked at before the loop can end, so an alert that opens in the same frame as the
        // request is still recorded.
        if (alertAt < 0 && ads.alertVisible()) {
            alertAt = world.time().time - start;
        }
        // Frame 1000 is 250 s in, well beyond the longest case of 94 s, and ends the loop when no
        // request comes.
        if (Requests() > 0 || frame == 1000) {
            break;
        }
        world.Frame(kDt);
    }
    ASSERT_EQ(Requests(), 1u);
    EXPECT_EQ(alertAt, c.alertAt);
    EXPECT_EQ(LastRequestTime() - start, c.requestAt);
    EXPECT_EQ(ads.state(), AdsStarter::State::Waiting);
}

// The alert opens after waitTime + 1 seconds, or at once if that is not positive, and the request
// follows waitTimeAlert seconds later.
INSTANTIATE_TEST_SUITE_P(Edges, AdsStarterTimingTest,
                         ::testing::Values(Timing{90, 3, 91, 94}, // waitTime + 1 waits, then 3
                                           Timing{0, 3, 1, 4},    // still one wait
                                           Timing{-1, 3, 0, 3},   // the alert opens at once
                                           Timing{-7, 3, 0, 3},
                                           Timing{2, 0, 3, 3}, // requested as the alert opens
                                           Timing{-1, 0, 0, 0}));

TEST_F(AdsStarterTest, TheNextCountdownStartsTheFrameAfterTheCloseReport) {
    auto& ads = AddScheduler(2, 1);
    StepUntilRequest(10);
    // 800 frames are 200 s, while a full round takes only (2 + 1) + 1 = 4 s, so an unwanted
    // restart would show.
    world.Step(800, kDt);
    EXPECT_EQ(Requests(), 1u) << "no close report, no further interstitial";
    EXPECT_EQ(ads.state(), AdsStarter::State::Waiting);

    ASSERT_TRUE(host->Fire("onAdClose"));
    world.Frame(kDt);
    EXPECT_EQ(ads.state(), AdsStarter::State::Counting);
    const double restart = world.time().time;
    StepUntilRequest(10);
    EXPECT_EQ(LastRequestTime() - restart, 4.0);
}

TEST_F(AdsStarterTest, TwoCloseReportsBeforeTheNextFrameStartOneCountdown) {
    AddScheduler(2, 1);
    StepUntilRequest(10);
    host->Fire("onAdClose");
    host->Fire("onAdClose");
    StepUntilRequest(10);
    // Another 25 s with no new report: a second countdown left over from the doubled report would
    // have made a third request by now.
    world.Step(100, kDt);
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(AdsStarterTest, ACloseReportWithNothingOutstandingIsLoggedAndIgnored) {
    engine::LogCapture log;
    auto& ads = AddScheduler(2, 1);
    world.Step(2, kDt);
    host->Fire("onAdClose"); // while counting
    // The first run counts as time 0, so after 14 frames the scheduler is at 13 x 0.25 = 3.25 s,
    // between the alert at 3 s and the request at 4 s.
    world.Step(12, kDt);     // into the alert
    ASSERT_EQ(ads.state(), AdsStarter::State::Alerting);
    host->Fire("onAdClose");
    StepUntilRequest(10);
    world.Step(100, kDt);
    EXPECT_EQ(Requests(), 1u) << "no second countdown";
    EXPECT_EQ(
        log.Count("AdsStarter: a close report arrived with no interstitial outstanding; ignored"),
        2u);
}

TEST_F(AdsStarterTest, ReEnablingRegistersANewBridgeAndTheOldCallbackIsNoLongerRead) {
    auto& ads = AddScheduler(2, 1);
    StepUntilRequest(10);
    ads.SetEnabled(false);
    ads.SetEnabled(true);

    const auto created = host->CallsTo("<init>");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_NE(created[0].object, created[1].object);
    EXPECT_EQ(CASInterstitialAd::obj->id(), created[1].object);
    const auto proxies = host->proxies();
    ASSERT_EQ(proxies.size(), 2u);
    EXPECT_EQ(proxies[1], ads._adsInterstitial->Getproxy());

    // Calls the first proxy directly, because Fire now reaches the callback that was registered
    // last.
    proxies[0]->Invoke("onAdClose", {});
    world.Step(100, kDt);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_TRUE(std::static_pointer_cast<AdEventsProxy>(proxies[0])->IsAdsCompleted.load())
        << "nobody reads the old flag";

    host->Fire("onAdClose"); // the new callback
    StepUntilRequest(10);
    EXPECT_EQ(host->CallsTo("showInterstitial").back().object, created[1].object);
}

TEST_F(AdsStarterTest, OneSchedulerPerSceneAndTheInstanceReadsEmptyOnceItIsGone) {
    engine::LogCapture log;
    auto& first = AddScheduler();
    auto& second = AddScheduler();
    // Taken before the frame that removes the duplicate component; afterwards second must not be
    // used, but its object is still there.
    auto& secondObject = second.sceneObject();
    world.Frame(kDt);
    EXPECT_EQ(AdsStarter::Instance.get(), &first);
    EXPECT_EQ(secondObject.GetComponent<AdsStarter>(), nullptr);
    EXPECT_EQ(log.Count("InitAdsStarter"), 1u);
    EXPECT_EQ(host->CallsTo("<init>").size(), 1u) << "the duplicate registers no bridge";

    Destroy(first.sceneObject());
    world.Frame(kDt);
    EXPECT_FALSE(AdsStarter::Instance);
}

TEST_F(AdsStarterTest, ACloseReportFromTheHostsThreadIsSeenOnTheMainThread) {
    auto& ads = AddScheduler(2, 1);
    StepUntilRequest(10);
    // Runs alongside the frames below, so the report may land at any point between or during them;
    // the thread is joined before the state is checked.
    std::thread hostThread([this] { host->Fire("onAdClose"); });
    // Frames run while the host writes the flag; bounded, and no timing asserted.
    for (int frame = 0; frame < 1'000'000 && ads.state() == AdsStarter::State::Waiting; ++frame) {
        world.Frame(kDt);
        std::this_thread::yield();
    }
    hostThread.join();
    EXPECT_NE(ads.state(), AdsStarter::State::Waiting);
}

TEST_F(AdsStarterTest, WithTheDesktopHostTheScheduleRunsItsFullLoop) {
    // Must come before the scheduler is added, since enabling it registers the bridge with the
    // current backend. The fixture's recording host then sees nothing, so the calls are read from
    // the scheduler.
    engine::Host::SetBackend(std::make_shared<engine::DesktopHost>());
    auto& ads = AddScheduler();
    world.Frame(kDt);
    const double start = world.time().time;
    world.Step(1000, kDt);

    // Registration happens one frame before start, hence -kDt. The second countdown begins at
    // 99.25, and 99.25 + 91 + 3 = 193.25; a third request would come at 292.5, after the 250 s
    // run.
    std::vector<std::pair<std::string, double>> calls;
    for (const engine::HostCall& call : ads.hostCalls()) {
        calls.emplace_back(call.method, call.time - start);
    }
    // Shown for 5 s from the frame after the request; the report is seen a frame later.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, double>>{{"<init>", -kDt},
                                                                  {"setBridgeCallback", -kDt},
                                                                  {"showInterstitial", 94.0},
                                                                  {"showInterstitial", 193.25}}));
}

} // namespace
} // namespace sandbox
