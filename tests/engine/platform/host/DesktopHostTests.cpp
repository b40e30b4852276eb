/*
 * Plays the host's bridge on the desktop and checks which calls it answers. A JavaObject forwards
 * its construction and calls to the backend set in Host, and DesktopHost records them and acts on
 * those for its configured bridge class. Showing an interstitial adds a system to the world, which
 * counts down as frames pass and then notifies the callback from another thread.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/input/Screen.h"
#include "engine/platform/host/DesktopHost.h"
#include "engine/platform/host/DesktopInterstitial.h"
#include "engine/platform/host/Host.h"
#include "engine/platform/host/JavaObject.h"
#include "engine/runtime/World.h"
#include "tests/engine/platform/host/ProbeProxy.h"

namespace engine {
namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    // The backend is shared by the whole process, so the destructor clears it again and later
    // tests do not meet this one's host.
    DesktopHostTest() { Host::SetBackend(host); }
    ~DesktopHostTest() override { Host::SetBackend(nullptr); }

    World world;
    std::shared_ptr<DesktopHost> host =
        std::make_shared<DesktopHost>(DesktopHost::Settings{2.0f, "pkg.Bridge"});
    std::shared_ptr<testing::ProbeProxy> callback = std::make_shared<testing::ProbeProxy>();
};

TEST_F(DesktopHostTest, ReportsTheCloseFromItsOwnThreadBeforeTheNextFrame) {
    JavaObject bridge("pkg.Bridge");
    bridge.Call("setBridgeCallback", callback);
    bridge.Call("showInterstitial");
    auto* ad = world.GetSystem<DesktopInterstitial>();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->visible());
    // The interstitial lasts 2 s. Seven frames of 0.25 s reach 1.75 s, so it is still open, and
    // the eighth frame completes the 2 s.
    world.Step(7, 0.25f);
    EXPECT_EQ(callback->closes.load(), 0);
    world.Frame(0.25f);
    EXPECT_EQ(callback->closes.load(), 1) << "delivered within the frame that closed it";
    // The notification runs on a thread other than the caller's, which is why the probe's values
    // are read with load().
    EXPECT_NE(callback->lastThread.load(), std::this_thread::get_id());

    std::vector<std::string> methods;
    for (const HostCall& call : host->calls()) {
        methods.push_back(call.method);
    }
    EXPECT_EQ(methods,
              (std::vector<std::string>{"<init>", "setBridgeCallback", "showInterstitial"}));
}

TEST_F(DesktopHostTest, CloseActivityQuitsTheApplication) {
    JavaObject bridge("pkg.Bridge");
    bridge.Call("closeActivity");
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST_F(DesktopHostTest, OnlyTheBridgeClassIsPlayedAndABridgeWithoutCallbackTellsNoOne) {
    JavaObject other("pkg.Other");
    other.Call("setBridgeCallback", callback);
    other.Call("showInterstitial");
    other.Call("closeActivity");
    EXPECT_EQ(world.GetSystem<DesktopInterstitial>(), nullptr);
    EXPECT_FALSE(Application::isQuitRequested());
    // Creating the object counts as a call too, so one construction and three methods make four.
    EXPECT_EQ(host->calls().size(), 4u) << "still recorded";

    JavaObject bridge("pkg.Bridge");
    // An argument that is not a proxy leaves the bridge without a callback. The interstitial must
    // still run and close, here well within 20 · 0.25 = 5 s.
    bridge.Call("setBridgeCallback", "not a proxy");
    bridge.Call("showInterstitial");
    world.Step(20, 0.25f);
    EXPECT_FALSE(world.GetSystem<DesktopInterstitial>()->visible());
    EXPECT_EQ(callback->closes.load(), 0);
}

TEST_F(DesktopHostTest, DefaultsToTheHostsBridgeAndChecksItsSettings) {
    const DesktopHost defaults;
    EXPECT_EQ(defaults.settings().bridgeClass, "pilkin.vodo.feature.game.sandbox.SandboxBridge");
    EXPECT_EQ(defaults.settings().interstitialSeconds, 5.0f);
    struct Case {
        DesktopHost::Settings settings;
        const char* message;
    };
    // NaN has its own case because every ordered comparison with it is false, so a plain test for
    // values below 0 would let it through.
    const std::vector<Case> cases = {
        {{-1.0f, "pkg.Bridge"}, "interstitialSeconds must be a finite number >= 0"},
        {{std::numeric_limits<float>::quiet_NaN(), "pkg.Bridge"},
         "interstitialSeconds must be a finite number >= 0"},
        {{1.0f, ""}, "bridgeClass must not be empty"},
    };
    for (const Case& c : cases) {
        try {
            DesktopHost bad(c.settings);
            // Reached only if the constructor accepted the bad settings.
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
} // namespace engine
