/*
 * Runs the demo binary with scripted events and checks its exit code, its output and the state it
 * dumps at the end. The three tests cover the three outcomes: 0 for a clean run, 1 when an event
 * fails, with the dump still written, and 2 for arguments that cannot be parsed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/apps/AppRunFixture.h"

namespace {

using nlohmann::json;

class ToolkitDemoAppTest : public app_testing::AppRunFixture {
protected:
    ToolkitDemoAppTest() : AppRunFixture(TOOLKIT_DEMO_BINARY) {}
};

TEST_F(ToolkitDemoAppTest, DumpsTheRunAndTheMainCamera) {
    const json events = json::parse(R"([
        {"frame": 1, "call": {"object": "Hero/Rig/Eye", "set": "Camera.farClipPlane", "value": 250}},
        {"frame": 2, "keyDown": "w"}, {"frame": 3, "mouseMotion": {"dx": 4, "dy": -2}}])");
    const app_testing::RunResult result = Run(events, 6, 0.02f);
    // A failing event would make this 1, so 0 also shows that the property set on the camera was
    // accepted.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const json& dump = result.dump;
    EXPECT_EQ(dump.at("frame"), 6);
    // Six frames of 0.02 s; the tolerance allows for rounding in the sum.
    EXPECT_NEAR(dump.at("time").get<double>(), 0.12, 1e-6);
    EXPECT_EQ(dump.at("timeScale"), 1.0);
    // An exact match: 0.02f widened to double is slightly off 0.02, so the dump has to hold the
    // short decimal.
    EXPECT_EQ(dump.at("fixedDeltaTime"), 0.02);
    const auto rig = std::ranges::find_if(
        dump.at("objects"), [](const json& object) { return object.at("path") == "Hero/Rig"; });
    // Fatal, because the iterator is dereferenced next.
    ASSERT_NE(rig, dump.at("objects").end());
    EXPECT_EQ(dump.at("camera").at("position"), rig->at("position"))
        << "the player rig's camera is the main camera";
    EXPECT_TRUE(dump.at("objects").is_array());
    EXPECT_EQ(dump.at("screen").at("width"), 1280);
}

TEST_F(ToolkitDemoAppTest, ABadCallFailsNamingTheEventAndStillDumps) {
    const json events = json::parse(
        R"([{"frame": 2, "call": {"object": "Hero/Rig/Eye", "method": "Camera.Fly", "args": []}}])");
    const app_testing::RunResult result = Run(events, 6, 0.02f);
    EXPECT_EQ(result.exitCode, 1);
    // Events are numbered from 0 in the script's order, independent of the frame they run in.
    EXPECT_NE(result.output.find("event 0 (frame 2, call): Camera has no method Fly"),
              std::string::npos)
        << result.output;
    EXPECT_TRUE(result.dump.contains("frame"));
}

TEST_F(ToolkitDemoAppTest, AMalformedCommandLineShowsTheUsage) {
    const app_testing::RunResult result = Run(json::array(), 1, 0.02f, "--frames many");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("usage: toolkit-demo"), std::string::npos) << result.output;
}

} // namespace
