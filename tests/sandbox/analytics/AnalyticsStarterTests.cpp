#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/host/Analytics.h"
#include "engine/runtime/World.h"
#include "sandbox/analytics/AnalyticsStarter.h"

namespace sandbox {
namespace {

// The only test of this program that starts analytics: it starts once per process.
TEST(AnalyticsStarterTest, InitialisesAnalyticsOnceWhenItFirstRuns) {
    engine::LogCapture log;
    engine::World world;
    world.scene().CreateObject("Analytics").AddComponent<AnalyticsStarter>();
    EXPECT_FALSE(engine::Analytics::isInitialized()) << "not before it first runs";
    world.Frame(0.25f);
    world.scene().CreateObject("Again").AddComponent<AnalyticsStarter>();
    world.Step(2, 0.25f);
    EXPECT_TRUE(engine::Analytics::isInitialized());
    EXPECT_EQ(log.Count("Analytics initialized"), 1u);
}

} // namespace
} // namespace sandbox
