/*
 * Checks that the static Host functions act on whichever World is current. Backend, settings and
 * recorded calls all belong to a world, so making another world current swaps all three at once.
 * The second test ties the lifetime of proxies passed to Java calls to the world they were passed
 * in.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/host/Host.h"
#include "engine/platform/host/JavaObject.h"
#include "engine/platform/host/NullHost.h"
#include "engine/platform/host/RecordingHost.h"
#include "engine/runtime/World.h"
#include "tests/engine/platform/host/ProbeProxy.h"

namespace engine {
namespace {

TEST(HostTest, TwoWorldsInOneProcessKeepTheirHostsApart) {
    World first;
    auto firstHost = std::make_shared<RecordingHost>();
    Host::SetBackend(firstHost);
    Host::settings().bridgeClassName = "FirstBridge";
    World second; // current from here on
    EXPECT_NE(dynamic_cast<NullHost*>(Host::backend().get()), nullptr) << "a new world's host";
    EXPECT_EQ(Host::settings().bridgeClassName, HostSettings().bridgeClassName);
    auto secondHost = std::make_shared<RecordingHost>();
    Host::SetBackend(secondHost);

    // Each of these lines records two calls, the constructor and then ping, hence the size of 2
    // and the class name read from entry 0.
    JavaObject("pkg.Second").Call("ping");
    first.MakeCurrent();
    JavaObject("pkg.First").Call("ping");

    EXPECT_EQ(Host::settings().bridgeClassName, "FirstBridge");
    ASSERT_EQ(Host::RecordedCalls().size(), 2u);
    EXPECT_EQ(Host::RecordedCalls()[0].className, "pkg.First");
    second.MakeCurrent();
    ASSERT_EQ(Host::RecordedCalls().size(), 2u);
    EXPECT_EQ(Host::RecordedCalls()[0].className, "pkg.Second");
}

TEST(HostTest, AWorldKeepsTheProxiesHandedOverInItAsLongAsItLives) {
    std::weak_ptr<testing::ProbeProxy> watch;
    {
        World world;
        {
            auto proxy = std::make_shared<testing::ProbeProxy>();
            watch = proxy;
            // The temporary JavaObject and the local pointer are both gone after this block, so
            // what still holds the proxy is the world.
            JavaObject("pkg.Bridge").Call("setBridgeCallback", proxy);
        }
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired()) << "nothing of a world outlives it";
}

} // namespace
} // namespace engine
