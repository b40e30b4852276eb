// End-to-end runs of the sandbox binary: each test writes a script, runs the
// program headless on the sandbox scene and reads the state dump it leaves.
// Tests compare with a dump taken before their first input, so they hold
// whatever the field starts with.

#include <cmath>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/apps/sandbox/SandboxAppFixture.h"

namespace {

using namespace sandbox_app_testing;

// One card to spawn from and what the registry must then say about the thing. Both parameterised
// tests of SandboxAppSpawnTest run once for each row, so a new row has to suit the tap test and
// the drag test alike.
struct SpawnCase {
    std::string card;
    std::string category; // the toggle that shows the card; empty for the first panel
    std::string kind;
    std::string templatePath;
    std::string limit; // the kind whose limit the spawn takes from; empty for props
    // GoogleTest prints a failing parameter through this operator; without it the report would
    // show the struct's raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const SpawnCase& c) { return out << c.card; }
};

class SandboxAppSpawnTest : public SandboxAppTest,
                            public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SandboxAppSpawnTest, ACardThenATapOnTheBackgroundSpawnsUnderTheFinger) {
    const SpawnCase& c = GetParam();
    Script script = StartScript();
    // The first panel is already showing, so its cards need no toggle. A card of another panel has
    // to be brought up before it can be tapped.
    if (!c.category.empty()) {
        script.Tap(c.category);
    }
    // For a prop the toggle is at frame 1, the card at 3 and the world tap at 5, which leaves the
    // script at frame 7; RunOk adds 4, so 11 frames run.
    const json dump = RunOk(script.Spawn(c.card, 10.0f));
    // The run itself writes before.json at the script's first event, so it can be read only after
    // RunOk.
    const json before = Before();

    const std::size_t seeded = before.at("registry").size();
    // Has to stop the test on failure: the next line takes the last element, and back() on an
    // empty array is undefined.
    ASSERT_EQ(dump.at("registry").size(), seeded + 1) << dump.at("log");
    const json& spawned = dump["registry"].back();
    // Ids count up from 0, so the new thing's id equals the number of things there before it: 0 on
    // an empty field.
    EXPECT_EQ(spawned.at("id"), seeded);
    EXPECT_EQ(spawned.at("kind"), c.kind);
    EXPECT_EQ(spawned.at("template"), c.templatePath);
    EXPECT_NEAR(spawned.at("position")[0].get<double>(), 10.0, 1.0);
    EXPECT_EQ(dump.at("instantiaters").at("unit"), "None") << "a spawn unloads the card";
    EXPECT_EQ(dump.at("instantiaters").at("object"), -1);
    if (!c.limit.empty()) {
        // Spawning takes one from the limit of its kind, and the card shows the same number as
        // text: from 5 the limit goes to 4 and the counter to "4".
        const int left = before.at("limits").at(c.limit).at("current").get<int>() - 1;
        EXPECT_EQ(dump.at("limits").at(c.limit).at("current"), left);
        EXPECT_EQ(Card(dump, c.card).at("counter"), std::to_string(left));
    }
}

// The card's name becomes the test's name, so it may hold only letters, digits and underscores,
// and no two rows may use the same card.
INSTANTIATE_TEST_SUITE_P(
    EachKind, SandboxAppSpawnTest,
    ::testing::Values(
        SpawnCase{"Card_Pilkin", "", "unit", "templates/Pilkin.json", "Pilkin"},
        SpawnCase{"Card_Apple", "", "unit", "templates/Apple.json", "Apple"},
        SpawnCase{"Card_Corn", "", "unit", "templates/Corn.json", "Corn"},
        SpawnCase{"Card_Object_0", "Toggle_Objects", "prop", "templates/props/crate.json", ""},
        // the last card the panel shows without scrolling
        SpawnCase{"Card_Object_5", "Toggle_Objects", "prop", "templates/props/tyre.json", ""}),
    [](const auto& test) { return test.param.card; });

TEST_F(SandboxAppTest, TheFieldStartsEmptyWithEveryCountAtItsMaximum) {
    const json dump = RunOk(StartScript());
    // The first dump is from frame 1 and the other from the end of the five-frame run, so the
    // field must start empty and also stay so without input.
    for (const json& state : {Before(), dump}) {
        EXPECT_TRUE(state.at("registry").empty()) << state.at("registry");
        for (const char* kind : {"Pilkin", "Apple", "Corn"}) {
            EXPECT_EQ(state.at("limits").at(kind).at("current"), 5) << kind;
            EXPECT_EQ(state.at("limits").at(kind).at("config"), 5) << kind;
        }
    }
    for (const char* kind : {"Pilkin", "Apple", "Corn"}) {
        EXPECT_EQ(Card(dump, std::string("Card_") + kind).at("counter"), "5") << kind;
    }
}

TEST_F(SandboxAppTest, TheSeededPlayfieldStillOpensAsItsOwnScene) {
    const RunResult result = Run(json::array(), 4, kDt, "--scene scenes/playfield.json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.dump.at("registry").size(), 7u) << "three characters and four props";
}

// A character dragged away leaves nothing behind that refuses a spawn.
TEST_F(SandboxAppTest, ATapWhereADraggedCharacterStoodSpawnsThere) {
    Script script = StartScript();
    // The character spawns at height 3 and the drag below takes hold at height 1. The 45 frames,
    // 1.5 seconds at the default step, give it time to come down first.
    script.Spawn("Card_Pilkin", 10.0f).Wait(45);
    script.Drag(json::array({10.0f, 1.0f, 0.0f}), json::array({14.0f, 2.0f, 0.0f}), 12).Wait(45);
    // Taken between the drag and the second spawn, so a drag that failed to move the character
    // shows up as its own failure and not as a refused spawn.
    script.Dump(File("moved.json").string());
    script.Tap("Card_Corn").TapWorld(10.0f, 1.0f);
    const json dump = RunOk(script);

    const json moved = Read(File("moved.json"));
    ASSERT_EQ(moved.at("registry").size(), 1u);
    // 12 is halfway along the drag from 10 to 14, which leaves room for the character to lag
    // behind the finger or settle back.
    EXPECT_GT(moved.at("registry")[0].at("position")[0].get<double>(), 12.0) << "dragged away";
    ASSERT_EQ(dump.at("registry").size(), 2u) << dump.at("log");
    EXPECT_EQ(dump.at("registry")[1].at("template"), "templates/Corn.json");
    EXPECT_NEAR(dump.at("registry")[1].at("position")[0].get<double>(), 10.0, 1.0);
}

// The finger that places a prop drags the prop, never the view.
TEST_P(SandboxAppSpawnTest, PlacingAThingLeavesTheCameraWhereItWas) {
    const SpawnCase& c = GetParam();
    Script script = StartScript();
    if (!c.category.empty()) {
        script.Tap(c.category);
    }
    // The camera is compared with its state after the card is loaded, so the taps on the toggle
    // and the card play no part in the result.
    script.Tap(c.card).Dump(File("loaded.json").string());
    // The touch that goes down at x 10 is the one that spawns the thing, and it then moves 0.4 to
    // the left and 0.1 up in each of ten frames without being lifted.
    script.Drag(json::array({10.0f, kSpawnY, 0.0f}), json::array({6.0f, kSpawnY + 1.0f, 0.0f}), 10);
    const json dump = RunOk(script);

    ASSERT_EQ(dump.at("registry").size(), 1u) << dump.at("log");
    const json loaded = Read(File("loaded.json"));
    // Compared for exact equality, so even the slightest pan during the drag fails the test.
    EXPECT_EQ(dump.at("camera").at("position"), loaded.at("camera").at("position"));
    EXPECT_TRUE(dump.at("camera").at("blocked"));
}

// The canvas's scaler loses its reference (it falls back to the one beside
// it); a second scaler stands alone (a logged failure).
TEST_F(SandboxAppTest, AScalerWithoutItsReferenceUsesItsNeighbourOrLogsAFailure) {
    json scene = Read("assets/scenes/sandbox.json"); // tests run at the repository root
    for (json& object : scene["objects"]) {
        for (json& component : object["components"]) {
            if (component["type"] == "UI.ScreenAutoScaler") {
                // Only the reference goes; the CanvasScaler component stays on the same object,
                // where the fallback looks for it.
                component.erase("canvasScaler");
            }
        }
    }
    // This object has a scaler and nothing else, so both the reference and the search on its own
    // object come up empty.
    scene["objects"].push_back({{"id", "9000"},
                                {"name", "LoneScaler"},
                                {"components", json::array({{{"type", "UI.ScreenAutoScaler"}}})}});
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the run opens it.
    std::ofstream(File("lone-scaler.json")) << scene.dump();
    const RunResult result =
        Run(json::array(), 4, kDt, "--scene \"" + File("lone-scaler.json").string() + "\"");
    // A scaler that finds nothing is logged but does not fail the run, so the exit code stays 0.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    bool logged = false;
    for (const json& line : result.dump.at("log")) {
        logged = logged || line == "UI.ScreenAutoScaler on \"LoneScaler\": no canvasScaler and no "
                                   "CanvasScaler on its object";
    }
    EXPECT_TRUE(logged) << result.dump.at("log");
    // 720 pixels high for a 1920-unit layout: a 214-unit card is 80.25 pixels wide.
    EXPECT_NEAR(result.dump.at("widgets").at("Card_Pilkin").at("rect")[2].get<double>(), 80.25,
                0.01);
}

TEST_F(SandboxAppTest, DebugLinesStayOffTheTerminalUnlessAskedFor) {
    Script script;
    script.Tap("Toggle_Weapons");
    const RunResult quiet = Run(script.events(), script.frame() + 2);
    const RunResult verbose = Run(script.events(), script.frame() + 2, kDt, "--verbose");
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("InitAdsStarter"), std::string::npos) << quiet.output;
    EXPECT_NE(verbose.output.find("debug: InitAdsStarter"), std::string::npos) << verbose.output;
    bool kept = false;
    for (const json& line : quiet.dump.at("log")) {
        // The stored line is the bare text; the "debug: " in front of it appears in the verbose
        // terminal output.
        kept = kept || line == "InitAdsStarter";
    }
    EXPECT_TRUE(kept) << "the log keeps them";
}

// Uses up the five apples of the limit and then tries a sixth. The refusal shows as an empty unit
// slot after the last card tap, and the world tap that follows it adds nothing.
TEST_F(SandboxAppTest, AtTheLimitTheCardRefusesToLoad) {
    Script script;
    script.Tap("Button_Clear");
    for (int i = 0; i < 5; ++i) {
        // The taps land at x 6, 8, 10, 12 and 14. Each needs a free spot, because a tap on a body
        // spawns nothing and would leave the limit short of 0.
        script.Spawn("Card_Apple", 6.0f + 2.0f * static_cast<float>(i));
    }
    script.Spawn("Card_Apple", 16.0f);
    const json dump = RunOk(script);

    EXPECT_EQ(dump.at("registry").size(), 5u);
    EXPECT_EQ(dump.at("limits").at("Apple").at("current"), 0);
    EXPECT_EQ(Card(dump, "Card_Apple").at("counter"), "0");
    EXPECT_EQ(dump.at("instantiaters").at("unit"), "None");
    EXPECT_EQ(dump.at("limits").at("Pilkin").at("current"), 5) << "other kinds keep theirs";
}

TEST_F(SandboxAppTest, ATapOnAWidgetKeepsTheCardLoadedAndSpawnsNothing) {
    Script script = StartScript();
    script.Tap("Card_Corn").Tap("Categories").Dump(File("after-widget.json").string());
    // One more tap on the background, without touching the card again, spawns only if the card
    // stayed loaded through the widget tap.
    const json dump = RunOk(script.TapWorld(10.0f));

    const std::size_t seeded = Before().at("registry").size();
    const json afterWidget = Read(File("after-widget.json"));
    EXPECT_EQ(afterWidget.at("registry").size(), seeded);
    EXPECT_EQ(afterWidget.at("instantiaters").at("unit"), "Corn");
    EXPECT_EQ(dump.at("registry").size(), seeded + 1) << "the card was still loaded";
}

TEST_F(SandboxAppTest, ATapOnABodySpawnsNothing) {
    Script script = StartScript();
    // The first spawn unloads the card, so it is tapped again; otherwise the next world tap would
    // do nothing for want of a card, whatever it hit.
    script.Tap("Toggle_Objects").Spawn("Card_Object_0", 10.0f).Tap("Card_Object_0");
    script.TapWorld(10.0f, kSpawnY); // the crate has hardly begun to fall
    // The second world tap starts four frames after the first. At 1/60 that is a fifteenth of a
    // second; at the default 1/30 the crate would fall for twice as long and about four times as
    // far.
    const json dump = RunOk(script, 2, 1.0f / 60.0f);

    EXPECT_EQ(dump.at("registry").size(), Before().at("registry").size() + 1);
    // The slot holds the number of the prop card, so 0 is Card_Object_0 and -1 is empty.
    EXPECT_EQ(dump.at("instantiaters").at("object"), 0) << "the card stays loaded";
}

// A card to load and the category that must unload it again.
struct SwitchCase {
    std::string card;
    std::string category; // shows the card
    std::string other;    // the category switched to
    friend std::ostream& operator<<(std::ostream& out, const SwitchCase& c) {
        return out << c.card << " then " << c.other;
    }
};

class SandboxAppSwitchTest : public SandboxAppTest,
                             public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SandboxAppSwitchTest, SwitchingCategoryDropsTheLoadedCard) {
    const SwitchCase& c = GetParam();
    Script script = StartScript();
    if (!c.category.empty()) {
        script.Tap(c.category);
    }
    script.Tap(c.card).Dump(File("loaded.json").string()).Tap(c.other);
    const json dump = RunOk(script.TapWorld(10.0f));

    const json loaded = Read(File("loaded.json")).at("instantiaters");
    // Character cards fill the unit slot and prop cards the object slot, so one of the two being
    // set proves that there was a card to drop.
    EXPECT_TRUE(loaded.at("unit") != "None" || loaded.at("object") != -1) << loaded;
    EXPECT_EQ(dump.at("instantiaters").at("unit"), "None");
    EXPECT_EQ(dump.at("instantiaters").at("object"), -1);
    EXPECT_EQ(dump.at("registry").size(), Before().at("registry").size())
        << "a tap after the switch spawns nothing";
}

// The rows leave from both the character and the prop panel, so each slot is seen to be emptied.
// With no name function given, GoogleTest numbers these tests from 0.
INSTANTIATE_TEST_SUITE_P(
    Categories, SandboxAppSwitchTest,
    ::testing::Values(SwitchCase{"Card_Pilkin", "", "Toggle_Objects"},
                      SwitchCase{"Card_Pilkin", "", "Toggle_Weapons"},
                      SwitchCase{"Card_Object_2", "Toggle_Objects", "Toggle_Characters"},
                      SwitchCase{"Card_Object_2", "Toggle_Objects", "Toggle_Animals"}));

TEST_F(SandboxAppTest, ClearEmptiesTheFieldAndRefillsTheCounters) {
    Script script = StartScript();
    // Spawns one prop and then goes back to the characters, whose cards have to be showing before
    // the next line taps them.
    script.Tap("Toggle_Objects").Spawn("Card_Object_1", 12.0f).Tap("Toggle_Characters");
    script.Spawn("Card_Pilkin", 8.0f).Spawn("Card_Pilkin", 11.0f).Spawn("Card_Corn", 14.0f);
    // By now Pilkin has 3 left and Corn 4, so reaching 5 again below shows a refill. Apple was
    // never used and must not go above 5.
    script.Dump(File("full.json").string()).Tap("Button_Clear");
    const json dump = RunOk(script);

    EXPECT_EQ(Read(File("full.json")).at("registry").size(), Before().at("registry").size() + 4);
    EXPECT_TRUE(dump.at("registry").empty());
    for (const char* kind : {"Pilkin", "Apple", "Corn"}) {
        EXPECT_EQ(dump.at("limits").at(kind).at("current"), 5) << kind;
        EXPECT_EQ(Card(dump, std::string("Card_") + kind).at("counter"), "5") << kind;
    }
}

// Quarter-second frames keep the minutes of the schedule short to run.
TEST_F(SandboxAppTest, TheNextInterstitialComesOnlyAfterTheHostReportsTheLastClosed) {
    // A quarter is exact in binary, so the summed frame times carry no rounding and the tests
    // below can compare them with EXPECT_EQ.
    constexpr float kAdDt = 0.25f;
    const auto frameAt = [](double seconds) {
        return static_cast<int>(seconds / kAdDt);
    };
    Script script = StartScript(); // the scheduler's first frame has run
    script.WaitUntil(frameAt(93)).Dump(File("alert.json").string());
    // Frame 800 is 200 seconds in. A second advertisement that did not wait for the report would
    // have come about 188 seconds in, so one call by then shows that the scheduler is waiting.
    script.WaitUntil(frameAt(200)).Dump(File("no-report.json").string());
    // Read before HostCallback moves the script on by a frame, so it is the frame of the report
    // itself, 800.
    const int reportFrame = script.frame();
    script.HostCallback("onAdClose");
    // The script ends at frame 801 and 400 more are run, up to 300.25 seconds. The second
    // advertisement is due at 801 * 0.25 + 94 = 294.25, just inside that.
    const json dump = RunOk(script, frameAt(100), kAdDt);

    const json alert = Read(File("alert.json")).at("ads");
    EXPECT_TRUE(alert.at("alertVisible"));
    EXPECT_EQ(alert.at("alertText"), "Advertising will appear in 2 seconds");
    EXPECT_EQ(alert.at("state"), "alerting");

    const json noReport = Read(File("no-report.json"));
    const double start = Before().at("time").get<double>();
    EXPECT_EQ(CallTimes(noReport, "showInterstitial"), std::vector<double>{start + 94.0});
    EXPECT_EQ(noReport.at("ads").at("state"), "waiting");
    ASSERT_EQ(CallTimes(noReport, "setBridgeCallback").size(), 1u);
    // The bridge has to have its callback before the first advertisement, or no report of a
    // closing could reach it.
    EXPECT_LT(CallTimes(noReport, "setBridgeCallback")[0], 94.0);

    const std::vector<double> shown = CallTimes(dump, "showInterstitial");
    ASSERT_EQ(shown.size(), 2u) << dump.at("ads");
    // The countdown restarts in the frame that reads the report, which ends
    // at (reportFrame + 1) * dt.
    EXPECT_EQ(shown[1], static_cast<float>(reportFrame + 1) * kAdDt + 94.0);
}

TEST_F(SandboxAppTest, WithNoHostTheBridgeRecordsNothing) {
    const json dump = RunOk(Script(), 4, kDt, "--host none");
    EXPECT_TRUE(dump.at("ads").at("hostCalls").empty());
}

// Holds raw JSON instead of a Script, because the builder always writes a frame and a known action
// and so could not produce several of these rows.
struct BadScript {
    std::string label;
    json events;
    std::string options;
    std::string message; // what the output must say
    friend std::ostream& operator<<(std::ostream& out, const BadScript& c) {
        return out << c.label;
    }
};

class SandboxAppBadScriptTest : public SandboxAppTest,
                                public ::testing::WithParamInterface<BadScript> {};

TEST_P(SandboxAppBadScriptTest, FailsWithANonZeroExitNamingTheEvent) {
    const BadScript& c = GetParam();
    const RunResult result = Run(c.events, 4, kDt, c.options);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
}

// The number after "event" is the place in the list counted from 0, not the frame, which is why
// the first row starts with a valid event: the bad one must be named as event 1. An event with no
// frame is reported as frame 0. The labels serve as test names, so they hold only letters and must
// differ.
INSTANTIATE_TEST_SUITE_P(
    Scripts, SandboxAppBadScriptTest,
    ::testing::Values(
        BadScript{"MissingWidget", json::parse(R"([{"frame": 0, "key": "space"},
                                  {"frame": 1, "tapWidget": "Card_Nobody"}])"),
                  "", "event 1 (frame 1, tapWidget): no widget named \"Card_Nobody\""},
        BadScript{"MissingWidgetOfASpawnedThing",
                  json::parse(R"([{"frame": 1, "tapWidget": "Button_Delete@99"}])"), "",
                  "event 0 (frame 1, tapWidget): no registered thing with id 99"},
        BadScript{"UnknownAction", json::parse(R"([{"frame": 0, "jump": 1}])"), "",
                  "event 0 (frame 0): unknown action \"jump\""},
        BadScript{"NoFrame", json::parse(R"([{"frame": 0, "wheel": 1}, {"wheel": 1}])"), "",
                  "event 1 (frame 0): expects an object with a \"frame\" number >= 0"},
        BadScript{"MalformedValue", json::parse(R"([{"frame": 2, "tapWorld": [1, 2]}])"), "",
                  "event 0 (frame 2, tapWorld): tapWorld expects [x, y, z]"},
        BadScript{"CallbackWithoutAHost",
                  json::parse(R"([{"frame": 1, "hostCallback": "onAdClose"}])"), "--host none",
                  "event 0 (frame 1, hostCallback): the host does not take callbacks"}),
    [](const auto& test) { return test.param.label; });

} // namespace

// Scripted fingers count as a touch screen, so two of them pinch the camera.
TEST_F(SandboxAppTest, ATwoFingerSpreadOf50PixelsNarrowsTheViewBy5Degrees) {
    Script script = StartScript();
    script.Wait(1);
    const json events = json::parse(R"([
        {"frame": 3, "touchDown": {"id": 0, "x": 600, "y": 450}},
        {"frame": 4, "touchDown": {"id": 1, "x": 700, "y": 450}},
        {"frame": 5, "touchMove": {"id": 1, "x": 710, "y": 450}},
        {"frame": 6, "touchMove": {"id": 1, "x": 760, "y": 450}},
        {"frame": 7, "touchUp": {"id": 1}}, {"frame": 7, "touchUp": {"id": 0}}])");
    json all = script.events();
    // The literal events start at frame 3 and the dump is at frame 1, so appending them keeps the
    // list in frame order.
    all.insert(all.end(), events.begin(), events.end());
    const RunResult result = Run(all, 10);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const double before = Before().at("camera").at("fov").get<double>();
    // The fingers are 100 pixels apart when the second one lands and 160 at the end, and the 60
    // gained narrow the view by 6 degrees, a tenth of a degree per pixel.
    EXPECT_NEAR(result.dump.at("camera").at("fov").get<double>(), before - 6.0, 1e-4)
        << "60 pixels of spread after the pinch's first frame";
}

// The point has to lie on the prop once it has come to rest, so a change to physics or templates
// that alters the resting pose needs new values here.
struct MenuCase {
    std::string name;
    int card;   // prop card number of the prop whose menu is used
    float x, y; // where the prop rests
    friend std::ostream& operator<<(std::ostream& out, const MenuCase& c) { return out << c.name; }
};

class SandboxAppMenuTest : public SandboxAppTest, public ::testing::WithParamInterface<MenuCase> {};

// Each button of the context menu, pressed through tapWidget where it is
// drawn: on an upright crate and on a plank resting tilted against it.
TEST_P(SandboxAppMenuTest, EveryMenuButtonOfARestingPropWorksThroughTapWidget) {
    const MenuCase& c = GetParam();
    Script script;
    // The crate is spawned first in both cases and so has id 0. For the plank it stays in place as
    // the thing to lean on.
    script.Tap("Button_Clear").Tap("Toggle_Objects").Tap("Card_Object_0").TapWorld(10.0f, 1.0f);
    if (c.card != 0) {
        script.Tap("Card_Object_" + std::to_string(c.card)).TapWorld(10.9f, 4.0f);
    }
    // Button names end in the id of the thing they belong to, such as "Button_Freeze@1" for the
    // plank.
    const std::string id = "@" + std::to_string(c.card == 0 ? 0 : 1);
    // The menu opens on two taps at the same point with no idle frame between them; the 20 frames
    // before keep them apart from earlier taps.
    const auto openMenu = [&] {
        script.WaitUntil(script.frame() + 20).TapWorld(c.x, c.y).TapWorld(c.x, c.y);
    };
    // WaitUntil sets the frame outright, so it must not lie behind the script, which is at 9 or 13
    // here. With openMenu's 20 frames the first touch comes at frame 100, nearly three seconds
    // after the plank was placed.
    script.WaitUntil(80);
    openMenu();
    // Each dump shows the effect of the press before it and is the starting state for the press
    // after it. A dump takes no frames, so the Wait(1) gives each button a frame to act.
    script.Dump(File("open.json").string()).Tap("Button_Freeze" + id).Wait(1);
    script.Dump(File("frozen.json").string()).Tap("Button_Fleep" + id).Wait(1);
    script.Dump(File("flipped.json").string()).Tap("Button_Close" + id).Wait(10);
    script.Dump(File("closed.json").string());
    // The menu was closed above, and Delete is one of its buttons, so it has to be opened again.
    openMenu();
    script.Tap("Button_Delete" + id);
    const json last = RunOk(script, 20);

    const auto prop = [&](const std::string& file) {
        const json registry = Read(File(file)).at("registry");
        return registry.at(c.card == 0 ? 0 : 1);
    };
    const json open = prop("open.json");
    EXPECT_TRUE(open.at("menuOpen"));
    EXPECT_FALSE(open.at("frozen"));
    EXPECT_TRUE(prop("frozen.json").at("frozen"));
    EXPECT_NE(prop("frozen.json").at("freezeLabel"), open.at("freezeLabel"));
    const double turn = prop("flipped.json").at("rotation")[1].get<double>() -
                        prop("frozen.json").at("rotation")[1].get<double>();
    // The sign and any full turns drop out: -180 and 540 both give 180.
    EXPECT_NEAR(std::fmod(std::fabs(turn), 360.0), 180.0, 1.0) << "Fleep turns it about y";
    EXPECT_FALSE(prop("closed.json").at("menuOpen"));
    // Deleting the crate leaves nothing; deleting the plank must leave the crate.
    EXPECT_EQ(last.at("registry").size(), c.card == 0 ? 0u : 1u) << "Delete removed it";
}

INSTANTIATE_TEST_SUITE_P(Props, SandboxAppMenuTest,
                         ::testing::Values(MenuCase{"UprightCrate", 0, 10.0f, 0.5f},
                                           MenuCase{"TiltedPlank", 3, 10.95f, 0.75f}),
                         [](const auto& test) { return test.param.name; });
