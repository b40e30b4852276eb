// The log keeps every line in its history; debug lines reach the terminal
// only when their echo is asked for.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    void TearDown() override { Log::SetEchoDebug(false); }

    // What writing one line of each level puts on stderr.
    static std::string Echoed() {
        ::testing::internal::CaptureStderr();
        Log::Debug("a debug line");
        Log::Info("an info line");
        Log::Error("an error line");
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(LogTest, DebugLinesStayOffTheTerminalUnlessAskedFor) {
    LogCapture capture;
    EXPECT_EQ(Echoed(), "an info line\nerror: an error line\n");
    Log::SetEchoDebug(true);
    EXPECT_EQ(Echoed(), "debug: a debug line\nan info line\nerror: an error line\n");
    EXPECT_EQ(capture.Count("a debug line"), 2u) << "the history keeps them either way";
    EXPECT_EQ(Log::Lines(3).front(), "a debug line");
}

} // namespace
} // namespace engine
