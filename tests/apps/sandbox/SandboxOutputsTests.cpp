// Outputs that cannot be written fail the run with a line naming the path,
// and no line reports a file written that was not.

#include "tests/apps/sandbox/SandboxAppFixture.h"

namespace sandbox_app_testing {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SandboxOutputsTest : public SandboxAppTest {};

TEST_F(SandboxOutputsTest, AnUnwritableDumpFailsTheRunAndNamesThePath) {
    const std::string missing = File("missing/dump.json").string();
    const std::string folder = File("").string();
    // Three ways to fail: a folder that does not exist, a path that is itself a folder, and a
    // Linux device that opens normally but refuses every write as if the disk were full. The last
    // is caught only if the program checks the write and not just the opening.
    for (const std::string& path : {missing, folder, std::string("/dev/full")}) {
        const RunResult result = Run(json::array(), 2, kDt, "--dump-state \"" + path + "\"");
        EXPECT_NE(result.exitCode, 0) << path;
        EXPECT_NE(result.output.find("cannot write \"" + path + "\""), std::string::npos)
            << result.output;
    }
    const RunResult empty = Run(json::array(), 2, kDt, "--dump-state \"\"");
    // An empty name is refused as a wrong option with exit code 2, while a script event that fails
    // gives 1.
    EXPECT_EQ(empty.exitCode, 2) << empty.output;
    EXPECT_NE(empty.output.find("--dump-state expects FILE"), std::string::npos) << empty.output;
}

TEST_F(SandboxOutputsTest, AScriptDumpThatFailsNamesTheEventAndTheRunStillDumps) {
    // Calls Run and not RunOk, which expects exit code 0.
    const RunResult result = Run(json::array({{{"frame", 1}, {"dump", "/dev/full"}}}), 4);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("event 0 (frame 1, dump): cannot write \"/dev/full\""),
              std::string::npos)
        << result.output;
    EXPECT_TRUE(result.dump.contains("registry")) << "the run's own dump is still written";
}

TEST_F(SandboxOutputsTest, AnUnwritableScreenshotFailsTheRun) {
    const RunResult result = Run(json::array(), 2, kDt, "--screenshot /dev/full");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("cannot write \"/dev/full\""), std::string::npos) << result.output;
    // The success line must depend on the write having worked, not on the option being given.
    EXPECT_EQ(result.output.find("screenshot written"), std::string::npos) << result.output;
    EXPECT_TRUE(result.dump.contains("registry")) << "the dump is still written";
}

TEST_F(SandboxOutputsTest, AnApplyFailureNamesTheEventAndStillDumps) {
    // An unknown callback is refused before the run; a point off the screen maths is not.
    const RunResult unknown = Run(json::array({{{"frame", 1}, {"hostCallback", "onAdOpen"}}}), 3);
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.output.find("hostCallback expects a callback name: onAdClose"),
              std::string::npos)
        << unknown.output;
    // 3e38 still fits in a float, whose largest value is about 3.4e38, so the script is accepted
    // and the event fails only when it is applied in frame 1.
    const RunResult far = Run(
        json::array({{{"frame", 1}, {"touchDown", {{"id", 0}, {"world", {3e38, 3e38, 0}}}}}}), 3);
    EXPECT_EQ(far.exitCode, 1) << far.output;
    EXPECT_NE(far.output.find("event 0 (frame 1, touchDown): the world point has no finite "
                              "screen point"),
              std::string::npos)
        << far.output;
    EXPECT_TRUE(far.dump.contains("registry")) << "the dump the run asked for is written";
}

} // namespace
} // namespace sandbox_app_testing
