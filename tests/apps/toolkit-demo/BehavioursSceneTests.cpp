/*
 * Runs the toolkit demo's behaviours scene for a set number of frames and checks the JSON dumps it
 * leaves. A test builds a list of frame-stamped events (keys, widget taps, calls, dump requests),
 * hands it to Run, and asserts the exit code before reading a dump. Mid-run dumps come back
 * through Read(File(name)), while the state at the end is in result.dump. Object, Component and
 * PathsUnder then look up scene objects by path in either kind. At 0.02 s a frame, frame numbers
 * convert directly to scene time, and the checks lean on that.
 */
#include <algorithm>
#include <iomanip>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/apps/AppRunFixture.h"

namespace {

using nlohmann::json;

// The behaviours gallery run headless, each exhibit checked through the dump:
// what its keys and buttons do, and what its sensors and timers make happen.
class BehavioursSceneTest : public app_testing::AppRunFixture {
protected:
    BehavioursSceneTest() : AppRunFixture(TOOLKIT_DEMO_BINARY) {}

    // The object at `path`, or with `anyParent` the one whose path ends in it.
    static const json& Object(const json& dump, const std::string& path, bool anyParent = false) {
        // Paths need not be unique, as two crates can both be "Spawner/Crate"; the first match in
        // dump order wins. The result is a reference into the dump, so a dump passed as a
        // temporary must be used up within the same full expression.
        for (const json& object : dump.at("objects")) {
            const std::string& at = object.at("path").get_ref<const std::string&>();
            // The added slash makes the match cover whole path segments: "Rider" finds
            // "Platform/Rider" but not "Platform/OtherRider".
            if (at == path || (anyParent && at.ends_with("/" + path))) {
                return object;
            }
        }
        // Throwing makes a misspelt or vanished path fail the test with its name, where an empty
        // result could slip through a later check.
        throw std::runtime_error("no object " + path + " in the dump");
    }
    static std::vector<std::string> PathsUnder(const json& dump, const std::string& parent) {
        std::vector<std::string> paths;
        for (const json& object : dump.at("objects")) {
            // The trailing slash leaves out the parent itself and siblings that merely share its
            // prefix. Deeper descendants are included, and equal paths stay in the list as often
            // as they occur.
            if (object.at("path").get<std::string>().starts_with(parent + "/")) {
                paths.push_back(object.at("path"));
            }
        }
        return paths;
    }
    static const json& Component(const json& dump, const std::string& path,
                                 const std::string& type) {
        return Object(dump, path).at("components").at(type);
    }
    // A key press as the script types it: down on `frame`, up three frames later.
    static void Press(json& events, int frame, const std::string& key) {
        events.push_back({{"frame", frame}, {"keyDown", key}});
        events.push_back({{"frame", frame + 3}, {"keyUp", key}});
    }
    json Dump(int frame, const std::string& name) const {
        return {{"frame", frame}, {"dump", File(name)}};
    }
    static double WalkerHealth(const json& dump) {
        return Component(dump, "Walker", "ObjectHealthController").at("health").get<double>();
    }
};

TEST_F(BehavioursSceneTest, TheWalkerLosesHealthStepByStepInTheDamageZone) {
    json events = json::array();
    // Twenty dumps, d0.json to d190.json. The reading loop below rebuilds the same names, so both
    // loops must keep the same bounds and step.
    for (int frame = 0; frame < 200; frame += 10) {
        events.push_back({{"frame", frame}, {"dump", File("d" + std::to_string(frame) + ".json")}});
    }
    // 200 frames of 0.02 s make 4 s of scene time, one frame more than enough for the last dump at
    // 190 and its successors.
    const app_testing::RunResult result =
        Run(events, 200, 0.02f, "--scene scenes/toolkit/behaviours.json");
    // Stops here on a failed run, because the dumps read below may then not exist; the program's
    // output goes into the message.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<double> health;
    for (int frame = 0; frame < 200; frame += 10) {
        health.push_back(WalkerHealth(Read(File("d" + std::to_string(frame) + ".json"))));
    }
    EXPECT_EQ(health.front(), 100.0);
    // Counts the ten-frame intervals that lie wholly inside the zone. Losing 10 in 10 × 0.02 s
    // means 50 health a second, or 1 a step. An interval in which the walker enters or leaves
    // loses less and is not counted, so one full interval is enough.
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
    // Must come before the dereference below, which is invalid on the end iterator. The streamed
    // event log shows what was recorded instead.
    ASSERT_NE(decreased, result.dump.at("events").end()) << result.dump.at("events").dump();
    EXPECT_EQ(decreased->at("args").size(), 2u);
}

TEST_F(BehavioursSceneTest, TheSlowMotionSwitchScalesTimeAndTheFixedStep) {
    // The on-screen buttons, and the T key that toggles between the two time states.
    json buttons = json::array({{{"frame", 5}, {"tapWidget", "Slow Motion"}},
                                Dump(12, "slow.json"),
                                {{"frame", 14}, {"tapWidget", "Normal Speed"}}});
    // The key goes down at 5 and up at 8, the dump falls at 12, and the second press runs from 15
    // to 18, so the dump sits between the two toggles.
    json key = json::array();
    Press(key, 5, "t");
    key.push_back(Dump(12, "slow.json"));
    Press(key, 15, "t");
    // Both select the same two states, so one press of the key undoes the button.
    json mixed = json::array({buttons[0], buttons[1]});
    Press(mixed, 15, "t");
    // Only the first element spells out std::pair; the list's type is deduced from it and the
    // other braces convert to it. All three scripts dump to slow.json at frame 12, so each pass
    // has to read the file before the next one runs.
    for (const auto& [how, events] :
         {std::pair{"buttons", buttons}, {"key", key}, {"button, then key", mixed}}) {
        // Adds the name of the input method to failure messages, which would otherwise look alike
        // for the three passes.
        SCOPED_TRACE(how);
        const app_testing::RunResult result =
            Run(events, 22, 0.02f, "--scene scenes/toolkit/behaviours.json");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const json slow = Read(File("slow.json"));
        EXPECT_EQ(slow.at("timeScale"), 0.25);
        // The fixed step shrinks with the time scale: 0.02 × 0.25 = 0.005. That keeps the number
        // of physics steps per frame unchanged in slow motion.
        EXPECT_EQ(slow.at("fixedDeltaTime"), 0.005);
        EXPECT_EQ(Component(slow, "Simulation", "WorldTimeController").at("TimeScale"), 0.25);
        EXPECT_EQ(result.dump.at("timeScale"), 1.0);
        EXPECT_EQ(result.dump.at("fixedDeltaTime"), 0.02);
    }
}

TEST_F(BehavioursSceneTest, TheSpawnKeySpawnsCratesAndTheClearButtonDestroysThem) {
    json events = json::array();
    Press(events, 5, "e");
    Press(events, 15, "e");
    // Taken after both presses have been released (8 and 18) and before the tap at 32 that clears
    // the crates.
    events.push_back(Dump(30, "spawned.json"));
    events.push_back({{"frame", 32}, {"tapWidget", "Clear Crates"}});
    const app_testing::RunResult result =
        Run(events, 36, 0.02f, "--scene scenes/toolkit/behaviours.json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Comparing the whole list checks the count as well: one crate per press, and nothing else
    // below the spawner.
    EXPECT_EQ(PathsUnder(Read(File("spawned.json")), "Spawner"),
              (std::vector<std::string>{"Spawner/Crate", "Spawner/Crate"}));
    EXPECT_TRUE(PathsUnder(result.dump, "Spawner").empty());
}

TEST_F(BehavioursSceneTest, ThePlatformCarriesTheRiderAndTheRespawnKeyReturnsIt) {
    // The platform rests for 1 s, then slides +x for 3 s; the rider drops onto it.
    json events = json::array({Dump(45, "landed.json"), Dump(150, "carried.json")});
    // Frame 160 is 3.2 s, so the key is pressed while the platform is still moving.
    Press(events, 160, "r");
    events.push_back(Dump(162, "respawned.json"));
    const app_testing::RunResult result =
        Run(events, 165, 0.02f, "--scene scenes/toolkit/behaviours.json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The rider's x relative to the platform, which stays nearly constant if it is carried and
    // drifts if it is left behind.
    const auto offset = [](const json& dump) {
        return Object(dump, "Platform/Rider").at("position")[0].get<double>() -
               Object(dump, "Platform").at("position")[0].get<double>();
    };
    const json landed = Read(File("landed.json"));
    const json carried = Read(File("carried.json"));
    // The platform has to have moved well away first; with both at rest the offsets would agree
    // without proving anything.
    EXPECT_GT(Object(carried, "Platform").at("position")[0].get<double>(),
              Object(landed, "Platform").at("position")[0].get<double>() + 1.0);
    EXPECT_NEAR(offset(carried), offset(landed), 0.3) << "rides along";

    // Under the platform or beside it, as its sensor has seen the rider leave or not.
    const json respawned = Read(File("respawned.json"));
    // The rider may be listed as "Platform/Rider" or as "Rider" here, hence the search under any
    // parent.
    const json& rider = Object(respawned, "Rider", true).at("position");
    EXPECT_NEAR(rider[0].get<double>(), -3.0, 0.3) << "back at its drop pad";
    EXPECT_NEAR(rider[2].get<double>(), -7.0, 0.3);
    // The dump comes two frames after the key goes down, so the rider is still up in the air.
    EXPECT_GT(rider[1].get<double>(), 1.2);
}

TEST_F(BehavioursSceneTest, TheSplitKeyCutsTheStatueInTwoAndTheUpperPartFallsAway) {
    json events = json::array({Dump(5, "whole.json")});
    Press(events, 10, "x");
    // Leaves 70 frames, or 1.4 s, after the key press for the cut part to move away.
    const app_testing::RunResult result =
        Run(events, 80, 0.02f, "--scene scenes/toolkit/behaviours.json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto statues = [](const json& dump) {
        std::vector<json> found;
        for (const json& mesh : dump.at("meshes")) {
            // Matching by prefix without a slash also catches a part whose name merely begins with
            // "Statue". The meshes are copied, so the result outlives a dump passed as a
            // temporary.
            if (mesh.at("path").get<std::string>().starts_with("Statue")) {
                found.push_back(mesh);
            }
        }
        return found;
    };
    const std::vector<json> whole = statues(Read(File("whole.json")));
    ASSERT_EQ(whole.size(), 1u);
    const std::vector<json> split = statues(result.dump);
    ASSERT_EQ(split.size(), 2u) << result.dump.at("meshes").dump();
    // Which entry is the standing part depends on dump order, but the checks below are symmetric
    // and hold either way round.
    const int kept = split[0].at("triangles"), cut = split[1].at("triangles");
    EXPECT_GT(kept, 0);
    EXPECT_GT(cut, 0);
    // The split shares out the triangles of the whole statue, with none added or lost.
    EXPECT_EQ(kept + cut, whole[0].at("triangles").get<int>());
    double apart = 0.0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const double d = split[1].at("position")[axis].get<double>() -
                         split[0].at("position")[axis].get<double>();
        apart += d * d;
    }
    // Compares squared lengths, so no root is needed: 0.5 units apart is 0.25 here.
    EXPECT_GT(apart, 0.5 * 0.5) << "the cut-off part moved away";
}

TEST_F(BehavioursSceneTest, TheSoundFloorNamesTheMaterialOfEachBallThatLands) {
    // A timer drops the rubber ball again at 1.5 s and the metal one at 3 s.
    const json events = json::array({Dump(140, "rubber.json"), Dump(215, "metal.json")});
    const app_testing::RunResult result =
        Run(events, 216, 0.02f, "--scene scenes/toolkit/behaviours.json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const auto& [dump, material] :
         {std::pair{"rubber.json", "Rubber"}, {"metal.json", "Metal"}}) {
        EXPECT_EQ(Component(Read(File(dump)), "Sound Floor", "CollisionMaterialController")
                      .at("Material"),
                  material);
    }
}

TEST_F(BehavioursSceneTest, TheGalleryCyclesTheLightLinksTheHealthAndTeleportsTheHopper) {
    // The four light dumps lie one second apart, at 0.5, 1.5, 2.5 and 3.5 s, which covers a full
    // cycle and its restart. The hopper is moved at 180, seen away at 182 and sent back at 185,
    // leaving five frames until the end.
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
    // Without some lost health, a gauge stuck at full would pass the comparison below.
    EXPECT_LT(walker.at("NormalizedHealth").get<double>(), 1.0);
    EXPECT_NEAR(Component(result.dump, "Health Gauge", "ObjectColorVisual")
                    .at("EmissionPower")
                    .get<double>(),
                walker.at("NormalizedHealth").get<double>(), 1e-6)
        << "the linker's gauge follows the health";
    // Builds the text the readout should show, with two fixed decimals: a health of 62.5 becomes
    // "62.50".
    std::ostringstream twoDecimals;
    twoDecimals << std::fixed << std::setprecision(2) << walker.at("Health").get<double>();
    EXPECT_EQ(Component(result.dump, "Canvas/Linked Health", "Text").at("text"), twoDecimals.str())
        << "and so does its readout";
    // And the needle, through an animator float: upright while healthy, tipped below 70%.
    const auto needleTip = [](const json& dump) {
        for (const json& mesh : dump.at("meshes")) {
            if (mesh.at("path") == "Health Needle/Bar") {
                return mesh.at("position")[0].get<double>();
            }
        }
        throw std::runtime_error("no needle in the dump");
    };
    // A precondition for the needle check: at 70% health or above the needle would rightly still
    // be upright.
    ASSERT_LT(walker.at("NormalizedHealth").get<double>(), 0.7);
    // The dump at 0.5 s serves as the upright reference. The end dump must show the bar at least
    // 0.2 further along +x, less the tolerance.
    EXPECT_NEAR(needleTip(Read(File("red.json"))), -10.5, 0.05);
    EXPECT_GT(needleTip(result.dump), -10.3);

    // The lambda returns the position by value, so it can be called on a dump that is only a
    // temporary.
    const auto hopper = [](const json& dump) {
        return Object(dump, "Hopper").at("position");
    };
    // Shows that the hopper really left for x = -1; otherwise finding it at -6 in the end would
    // not prove a teleport.
    EXPECT_GT(hopper(Read(File("away.json")))[0].get<double>(), -2.0);
    EXPECT_NEAR(hopper(result.dump)[0].get<double>(), -6.0, 0.05) << "back on its start pad";
    EXPECT_NEAR(hopper(result.dump)[2].get<double>(), -3.5, 0.05);
}

} // namespace
