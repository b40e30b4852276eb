/*
 * Checks that a close report made on one thread reaches a polling thread through a flag that can
 * be taken once.
 */
#include <gtest/gtest.h>

#include <thread>

#include "sandbox/ads/AdEventsProxy.h"

namespace sandbox {
namespace {

TEST(AdEventsProxyTest, TheHostsThreadSetsTheFlagAndTheMainThreadTakesItOnce) {
    AdEventsProxy proxy(AdType::Interstitial);
    std::thread hostThread([&] {
        proxy.Invoke("onAdShown", {}); // not a method of the interface
        proxy.Invoke("onAdClose", {});
    });
    bool taken = false;
    // The bound makes a lost flag fail the test instead of hanging it.
    for (int i = 0; i < 10'000'000 && !taken; ++i) {
        taken = proxy.TakeCompleted();
        std::this_thread::yield();
    }
    hostThread.join();
    EXPECT_TRUE(taken);
    EXPECT_FALSE(proxy.TakeCompleted()) << "taking clears it";
}

} // namespace
} // namespace sandbox
