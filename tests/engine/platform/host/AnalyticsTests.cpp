#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/host/Analytics.h"

namespace engine {
namespace {

// The only test of this program that starts analytics: it starts once per process.
TEST(AnalyticsTest, InitialisesOnceAndLogsIt) {
    LogCapture log;
    EXPECT_FALSE(Analytics::isInitialized());
    EXPECT_TRUE(Analytics::Initialize());
    EXPECT_FALSE(Analytics::Initialize());
    EXPECT_TRUE(Analytics::isInitialized());
    EXPECT_EQ(log.Count("Analytics initialized"), 1u);
}

} // namespace
} // namespace engine
