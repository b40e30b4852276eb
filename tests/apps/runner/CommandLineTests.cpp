/*
 * Checks how command-line words become parsed options and how those become the engine's run
 * options. The first three tests share one path: WindowCommandLine declares the options, Parse
 * reads the words and ReadWindowOptions converts the result. The last builds its own command line
 * to cover positional arguments.
 */
#include <gtest/gtest.h>

#include "apps/runner/CommandLine.h"
#include "apps/runner/WindowOptions.h"

namespace runner {
namespace {

CommandLine WindowCommandLine() {
    CommandLine commandLine("app");
    DeclareWindowOptions(commandLine);
    // An app's own option beside the shared window ones; its value is read from the parsed result
    // and not from RunOptions.
    commandLine.Option("--scene", "FILE", "");
    return commandLine;
}

TEST(CommandLineTest, ReadsTheWindowOptions) {
    // --screenshot-every takes two values, so "5" and "/tmp/clip" both belong to it and no
    // positional is left over.
    const CommandLine::Parsed parsed = WindowCommandLine().Parse(
        {"--headless", "--frames", "12", "--dt", "0.02", "--screenshot", "/tmp/x.png", "--size",
         "640x480", "--scene", "a.json", "--screenshot-every", "5", "/tmp/clip"});
    const engine::RunOptions options = ReadWindowOptions(parsed, "title");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 12);
    EXPECT_FLOAT_EQ(options.fixedDt, 0.02f);
    EXPECT_EQ(options.screenshot, "/tmp/x.png");
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.height, 480);
    EXPECT_EQ(options.title, "title");
    EXPECT_EQ(parsed.Text("--scene"), "a.json");
    EXPECT_EQ(options.screenshotEvery, 5);
    EXPECT_EQ(options.screenshotFolder, "/tmp/clip");
}

TEST(CommandLineTest, HeadlessRunsAreFixedAndFinite) {
    const engine::RunOptions headless =
        ReadWindowOptions(WindowCommandLine().Parse({"--headless"}), "t");
    // 600 frames of 1/60 s make a run of 10 seconds. The windowed values below, -1 and 0, cannot
    // be typed as options, since --frames refuses negatives and --dt refuses 0.
    EXPECT_EQ(headless.frames, 600);
    EXPECT_FLOAT_EQ(headless.fixedDt, 1.0f / 60.0f);
    const engine::RunOptions windowed = ReadWindowOptions(WindowCommandLine().Parse({}), "t");
    EXPECT_EQ(windowed.frames, -1);
    EXPECT_EQ(windowed.fixedDt, 0.0f);
}

TEST(CommandLineTest, RejectsMalformedOptionsNamingThem) {
    // Each row pairs arguments with a piece of the expected message. "0x10" reads as width 0 and
    // height 10, so it fails on its range and not on its form.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames"}, "--frames expects N"},
        {{"--frames", "ten"}, "--frames expects a number"},
        {{"--frames", "-1"}, "--frames must be >= 0"},
        {{"--dt", "1s"}, "--dt expects a number"},
        {{"--dt", "0"}, "--dt must be a positive number"},
        {{"--size", "640"}, "--size expects WIDTHxHEIGHT"},
        {{"--size", "0x10"}, "--size must be >= 1"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--screenshot-every", "5"}, "--screenshot-every expects N DIR"},
        {{"--screenshot-every", "0", "d"}, "--screenshot-every must be >= 1"},
        {{"extra"}, "unexpected argument \"extra\""},
    };
    for (const auto& [arguments, message] : cases) {
        try {
            ReadWindowOptions(WindowCommandLine().Parse(arguments), "t");
            // Reached only when nothing was thrown. It records a failure without ending the test,
            // so the remaining rows still run.
            ADD_FAILURE() << arguments.front() << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(CommandLineTest, PositionalsKeepTheirOrderAndCount) {
    CommandLine commandLine("edit");
    // Two is the least count. With -1 as the most, three words pass below, while a single one
    // throws.
    commandLine.Option("--out", "DIR", "").Positionals("<file> <command> [args]", 2, -1, "");
    const CommandLine::Parsed parsed = commandLine.Parse({"a.json", "--out", "d", "X.Y", "1"});
    EXPECT_EQ(parsed.positionals, (std::vector<std::string>{"a.json", "X.Y", "1"}));
    EXPECT_EQ(parsed.Text("--out"), "d");
    EXPECT_THROW(commandLine.Parse({"a.json"}), std::invalid_argument);
    EXPECT_NE(commandLine.Usage().find("<file> <command> [args]"), std::string::npos);
}

} // namespace
} // namespace runner
