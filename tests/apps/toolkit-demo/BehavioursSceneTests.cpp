#include <algorithm>

#include <gtest/gtest.h>

#include "tests/apps/AppRunFixture.h"

namespace {

using nlohmann::json;

// The behaviours scene run headless: the walker rolls through the damage zone
// and its health falls by 1 per fixed step there; slow motion scales the
// time and the fixed step.
class BehavioursSceneTest : public app_testing::AppRunFixture {
protected:
    BehavioursSceneTest() : AppRunFixture(TOOLKIT_DEMO_BINARY) {}

    static const json& Component(const json& dump, const std::string& path,
                                 const std::string& type) {
        for (const json& object : dump.at("objects")) {
            if (object.at("path") == path) {
                return object.at("components").at(type);
            }
        }
        throw std::runtime_error("no object " + path + " in the dump");
    }
    static double WalkerHealth(const json& dump) {
        return Component(dump, "Walker", "ObjectHealthController").at("health").get<double>();
    }
};

TEST_F(BehavioursSceneTest, TheWalkerLosesHealthStepByStepInTheDamageZone) {
    json events = json::array();
    for (int frame = 0; frame < 200; frame += 10) {
        events.push_back({{"frame", frame}, {"dump", File("d" + std::to_string(frame) + ".json")}});
    }
    const app_testing::RunResult result =
        Run(events, 200, 0.02f, "--scene scenes/toolkit/behaviours.json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<double> health;
    for (int frame = 0; frame < 200; frame += 10) {
        health.push_back(WalkerHealth(Read(File("d" + std::to_string(frame) + ".json"))));
    }
    EXPECT_EQ(health.front(), 100.0);
    int falling = 0;
    for (std::size_t i = 1; i < health.size(); ++i) {
        EXPECT_LE(health[i], health[i - 1] + 5.0) << "at dump " << i; // the pad heals a little
        // Ten frames of one 0.02 s step each inside the zone: exactly 10 lost.
        falling += health[i] == health[i - 1] - 10.0 ? 1 : 0;
    }
    EXPECT_GE(falling, 1);
    EXPECT_LT(WalkerHealth(result.dump), 100.0);
    // The dump's event log names the walker's health events with their arguments.
    const auto decreased = std::find_if(
        result.dump.at("events").begin(), result.dump.at("events").end(), [](const json& event) {
            return event.at("object") == "Walker" && event.at("event") == "OnHealthChanged";
        });
    ASSERT_NE(decreased, result.dump.at("events").end()) << result.dump.at("events").dump();
    EXPECT_EQ(decreased->at("args").size(), 2u);
}

TEST_F(BehavioursSceneTest, TheSlowMotionSwitchScalesTimeAndTheFixedStep) {
    const json events = json::parse(R"([{"frame": 5, "tapWidget": "Slow Motion"},
        {"frame": 12, "dump": ")" + File("slow.json").string() +
                                    R"("},
        {"frame": 14, "tapWidget": "Normal Speed"}])");
    const app_testing::RunResult result =
        Run(events, 20, 0.02f, "--scene scenes/toolkit/behaviours.json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const json slow = Read(File("slow.json"));
    EXPECT_EQ(slow.at("timeScale"), 0.25);
    EXPECT_EQ(slow.at("fixedDeltaTime"), 0.005);
    EXPECT_EQ(Component(slow, "Simulation", "WorldTimeController").at("TimeScale"), 0.25);
    EXPECT_EQ(result.dump.at("timeScale"), 1.0);
    EXPECT_EQ(result.dump.at("fixedDeltaTime"), 0.02);
}

TEST_F(BehavioursSceneTest, TheGalleryCyclesTheLightLinksTheHealthAndTeleportsTheHopper) {
    const json events = json::parse(R"([
        {"frame": 25, "dump": ")" + File("red.json").string() +
                                    R"("},
        {"frame": 75, "dump": ")" + File("yellow.json").string() +
                                    R"("},
        {"frame": 125, "dump": ")" + File("green.json").string() +
                                    R"("},
        {"frame": 175, "dump": ")" + File("again.json").string() +
                                    R"("},
        {"frame": 180, "call": {"object": "Hopper", "set": "Transform.position",
                                "value": [-1, 3, -3.5]}},
        {"frame": 182, "dump": ")" + File("away.json").string() +
                                    R"("},
        {"frame": 185, "call": {"object": "Hopper",
                                "method": "ObjectTeleportableController.Teleport", "args": []}}])");
    const app_testing::RunResult result =
        Run(events, 190, 0.02f, "--scene scenes/toolkit/behaviours.json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> states;
    for (const char* dump : {"red.json", "yellow.json", "green.json", "again.json"}) {
        states.push_back(
            Component(Read(File(dump)), "Traffic Light/Signal", "ObjectStateController")
                .at("StateName"));
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Red", "Yellow", "Green", "Red"}));

    const json& walker = Component(result.dump, "Walker", "ObjectHealthController");
    EXPECT_LT(walker.at("NormalizedHealth").get<double>(), 1.0);
    EXPECT_NEAR(Component(result.dump, "Health Gauge", "ObjectColorVisual")
                    .at("EmissionPower")
                    .get<double>(),
                walker.at("NormalizedHealth").get<double>(), 1e-6)
        << "the linker's gauge follows the health";

    const auto hopper = [](const json& dump) {
        for (const json& object : dump.at("objects")) {
            if (object.at("path") == "Hopper") {
                return object.at("position");
            }
        }
        throw std::runtime_error("no Hopper in the dump");
    };
    EXPECT_GT(hopper(Read(File("away.json")))[0].get<double>(), -2.0);
    EXPECT_NEAR(hopper(result.dump)[0].get<double>(), -6.0, 0.05) << "back on its start pad";
    EXPECT_NEAR(hopper(result.dump)[2].get<double>(), -3.5, 0.05);
}

} // namespace
