// End-to-end runs of the weapons in the sandbox binary: a card from the
// weapons panel, a tap on the field, and the dump some seconds later. Every
// test clears the field first, so it holds only what the test puts there.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/apps/sandbox/SandboxAppFixture.h"

namespace {

using namespace sandbox_app_testing;

// Weapon cards in the order of the weapons index.
const std::string kWall = "Card_Weapon_0";
const std::string kMine = "Card_Weapon_2";
const std::string kGrenade = "Card_Weapon_3";
const std::string kLauncher = "Card_Weapon_4";
const std::string kPistol = "Card_Weapon_5";
const std::string kCrate = "Card_Object_0"; // on the layer that blocks blasts
constexpr float kX = 10.0f;                 // the middle of the field the camera starts on

int FrameAt(double seconds, float dt = kDt) {
    return static_cast<int>(seconds / dt + 0.5);
}

class SandboxWeaponsTest : public SandboxAppTest {
protected:
    static Script ClearedField() {
        Script script;
        script.Tap("Button_Clear");
        return script;
    }

    static const json& Entry(const json& list, const std::string& name) {
        for (const json& item : list) {
            if (item.at("name") == name) {
                return item;
            }
        }
        ADD_FAILURE() << "no " << name << " in " << list;
        static const json none;
        return none;
    }

    // Opens a prop's context menu with a double tap and presses one of its buttons.
    static void PressMenuButton(Script& script, float x, float y, const std::string& button,
                                int id) {
        script.TapWorld(x, y).TapWorld(x, y).Tap(button + "@" + std::to_string(id));
    }

    // Dumps every frame of [first, first + frames) into frame-<n>.json.
    void DumpEachFrame(Script& script, int first, int frames) const {
        script.WaitUntil(first);
        for (int i = 0; i < frames; ++i) {
            script.Dump(File(FrameFile(first + i)).string()).Wait(1);
        }
    }
    static std::string FrameFile(int frame) { return "frame-" + std::to_string(frame) + ".json"; }

    // The first frame of [first, first + frames) whose dump satisfies `test`, or -1.
    template <typename Test> int FirstFrame(int first, int frames, Test test) const {
        for (int frame = first; frame < first + frames; ++frame) {
            if (test(Read(File(FrameFile(frame))))) {
                return frame;
            }
        }
        return -1;
    }

    static int CountEffects(const json& dump, const std::string& templatePath) {
        int count = 0;
        for (const json& effect : dump.at("effects")) {
            count += effect.at("template") == templatePath ? 1 : 0;
        }
        return count;
    }

    static bool AnyAlive(const json& dump) {
        for (const json& entry : dump.at("registry")) {
            if (entry.at("kind") == "unit" && entry.at("alive")) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SandboxWeaponsTest, AGrenadeAmongThreeCharactersKillsThemAllAndTheyGiveBackTheirCounts) {
    Script script = ClearedField();
    script.Spawn("Card_Pilkin", kX - 1.5f).Spawn("Card_Apple", kX).Spawn("Card_Corn", kX + 1.5f);
    script.Tap("Toggle_Weapons").Spawn(kGrenade, kX + 0.75f);
    const int thrown = script.frame();
    script.Dump(File("armed.json").string());
    script.WaitUntil(thrown + FrameAt(4.5)).Dump(File("blast.json").string());
    // Hidden cards catch up when their panel shows again.
    const json dump = RunOk(script.WaitUntil(thrown + FrameAt(8.0)).Tap("Toggle_Characters"));

    const json armed = Read(File("armed.json"));
    EXPECT_EQ(Entry(armed.at("explosives"), "Granate").at("state"), "armed");
    EXPECT_TRUE(AnyAlive(armed));
    for (const char* kind : {"Pilkin", "Apple", "Corn"}) {
        EXPECT_EQ(armed.at("limits").at(kind).at("current"), 4) << kind;
    }

    const json blast = Read(File("blast.json"));
    EXPECT_FALSE(AnyAlive(blast)) << blast.at("registry");
    EXPECT_EQ(blast.at("registry").size(), 4u) << "the dead wait before leaving";

    EXPECT_TRUE(dump.at("registry").empty()) << dump.at("registry");
    EXPECT_TRUE(dump.at("explosives").empty()) << "the grenade deleted itself";
    for (const char* kind : {"Pilkin", "Apple", "Corn"}) {
        EXPECT_EQ(dump.at("limits").at(kind).at("current"), 5) << kind;
        EXPECT_EQ(Card(dump, std::string("Card_") + kind).at("counter"), "5") << kind;
    }
}

TEST_F(SandboxWeaponsTest, AMineStaysArmedUntilACharacterEntersItsTriggerBox) {
    Script script = ClearedField();
    script.Tap("Toggle_Weapons").Spawn(kMine, kX);
    script.Tap("Toggle_Characters").Spawn("Card_Pilkin", kX - 4.0f);
    script.Wait(FrameAt(2.0)).Dump(File("waiting.json").string());
    script.Spawn("Card_Corn", kX); // falls onto the mine
    const json dump = RunOk(script.Wait(FrameAt(1.5)));

    const json waiting = Read(File("waiting.json"));
    EXPECT_EQ(Entry(waiting.at("explosives"), "Mine").at("state"), "armed");
    EXPECT_TRUE(Entry(waiting.at("registry"), "Pilkin").at("alive"));

    EXPECT_EQ(Entry(dump.at("explosives"), "Mine").at("state"), "used");
    EXPECT_FALSE(Entry(dump.at("registry"), "Corn").at("alive"));
    EXPECT_TRUE(Entry(dump.at("registry"), "Pilkin").at("alive")) << "out of the blast's reach";
}

TEST_F(SandboxWeaponsTest, ARocketThatHitsAWallBreaksItAndTheWallLeavesTheRegistry3_3sLater) {
    constexpr int kWindow = 30;
    Script script = ClearedField();
    script.Tap("Toggle_Weapons").Spawn(kWall, kX + 3.0f).Spawn(kLauncher, kX - 1.0f);
    script.Wait(FrameAt(1.5));
    PressMenuButton(script, kX - 1.0f, 0.3f, "Button_Fire", 1);
    const int fired = script.frame();
    DumpEachFrame(script, fired, kWindow);
    const int leaveFrom = fired + FrameAt(3.3) - 4;
    DumpEachFrame(script, leaveFrom, kWindow);
    RunOk(script);

    const auto broken = [](const json& dump) {
        return Entry(dump.at("underminers"), "BreakableWall").at("state") == "broken";
    };
    const int breakFrame = FirstFrame(fired, kWindow, broken);
    ASSERT_GE(breakFrame, 0) << "the rocket never broke the wall";
    const json atBreak = Read(File(FrameFile(breakFrame)));
    EXPECT_EQ(CountEffects(atBreak, "templates/weapons/effects/RocketBlast.json"), 1);
    EXPECT_TRUE(atBreak.at("projectiles").empty()) << "the rocket is gone";
    const json beforeBreak = Read(File(FrameFile(breakFrame - 1)));
    EXPECT_EQ(beforeBreak.at("projectiles").size(), 1u) << "one rocket in flight";

    const auto wallGone = [](const json& dump) {
        return dump.at("registry").size() == 1;
    };
    const int leaveFrame = FirstFrame(leaveFrom, kWindow, wallGone);
    ASSERT_GE(leaveFrame, 0) << "the wall stayed registered";
    EXPECT_NEAR(static_cast<float>(leaveFrame - breakFrame) * kDt, 3.3, 1.5 * kDt);
    EXPECT_EQ(Read(File(FrameFile(leaveFrame))).at("registry")[0].at("name"), "RocketLauncher");
}

// Frames of 0.05 s put the burst's shots 0.15 s apart on whole frames.
TEST_F(SandboxWeaponsTest, ThePistolFiresABurstOfThreeHits0_15sApart) {
    constexpr float kShotDt = 0.05f;
    constexpr int kWindow = 12;
    Script script = ClearedField();
    // A hit throws a free prop far out of range: the target crate is frozen.
    script.Tap("Toggle_Objects").Spawn(kCrate, kX + 3.0f).Wait(FrameAt(1.0, kShotDt));
    PressMenuButton(script, kX + 3.0f, 0.5f, "Button_Freeze", 0);
    script.Tap("Toggle_Weapons").Spawn(kPistol, kX - 1.0f);
    script.Wait(FrameAt(1.5, kShotDt));
    // Frozen, the pistol cannot tip over on its grip while it fires.
    PressMenuButton(script, kX - 1.0f, 0.45f, "Button_Freeze", 1);
    script.Tap("Button_Shoot@1");
    const int shot = script.frame();
    DumpEachFrame(script, shot - 2, kWindow);
    RunOk(script, 4, kShotDt);

    std::vector<int> hitFrames;
    for (int hits = 1; hits <= 3; ++hits) {
        hitFrames.push_back(FirstFrame(shot - 2, kWindow, [hits](const json& dump) {
            return CountEffects(dump, "templates/attack/HitSparks.json") >= hits;
        }));
        ASSERT_GE(hitFrames.back(), 0) << "hit " << hits << " never came";
    }
    EXPECT_EQ(hitFrames[1] - hitFrames[0], 3) << "0.15 s";
    EXPECT_EQ(hitFrames[2] - hitFrames[0], 6) << "0.30 s";
    const json last = Read(File(FrameFile(shot - 2 + kWindow - 1)));
    EXPECT_EQ(CountEffects(last, "templates/attack/HitSparks.json"), 3) << "a burst is three";
    for (const json& effect : last.at("effects")) {
        EXPECT_NEAR(effect.at("position")[0].get<double>(), kX + 2.5, 0.05)
            << "on the crate's face";
    }
}

// Point-blank at a standing character: the burst hits its body (the capsule
// round its pelvis first), and every part is vital.
TEST_F(SandboxWeaponsTest, APistolBurstAtAStandingCharacterKillsIt) {
    constexpr float kShotDt = 0.05f;
    Script script = ClearedField();
    script.Spawn("Card_Pilkin", kX + 2.0f).Wait(FrameAt(1.0, kShotDt));
    script.Tap("Toggle_Weapons").Spawn(kPistol, kX - 1.0f).Wait(FrameAt(1.5, kShotDt));
    PressMenuButton(script, kX - 1.0f, 0.45f, "Button_Freeze", 1);
    script.Dump(File("aimed.json").string()).Tap("Button_Shoot@1");
    const json dump = RunOk(script, FrameAt(0.6, kShotDt), kShotDt);

    EXPECT_TRUE(Entry(Read(File("aimed.json")).at("registry"), "Pilkin").at("alive"));
    EXPECT_FALSE(Entry(dump.at("registry"), "Pilkin").at("alive")) << dump.at("effects");
    EXPECT_GE(CountEffects(dump, "templates/attack/HitSparks.json"), 1);
}

// A pistol shot throws a free crate near the right end of the field: the edge
// wall stops it, and it stays in the play plane.
TEST_F(SandboxWeaponsTest, ACrateBlownTowardsTheGroundsEndStaysOnThePlayfield) {
    constexpr float kShotDt = 0.05f;
    Script script = ClearedField();
    script.Swipe(1200.0f, 100.0f, 500.0f, 10); // the camera pans to its right end
    script.Tap("Toggle_Objects").Spawn(kCrate, 24.0f);
    script.Tap("Toggle_Weapons").Spawn(kPistol, 21.0f).Wait(FrameAt(1.5, kShotDt));
    PressMenuButton(script, 21.0f, 0.45f, "Button_Freeze", 1);
    script.Tap("Button_Shoot@1");
    const json dump = RunOk(script.Wait(FrameAt(4.0, kShotDt)), 4, kShotDt);

    const json& crate = Entry(dump.at("registry"), "Crate");
    const double x = crate.at("position")[0].get<double>();
    EXPECT_LT(x, 29.5) << "inside the right edge";
    EXPECT_GT(x, 24.5) << "thrown";
    EXPECT_GT(crate.at("position")[1].get<double>(), -0.5) << "on the ground";
    EXPECT_NEAR(crate.at("position")[2].get<double>(), 0.0, 0.05) << "in the play plane";
}

// The practice scene's pistol fires its burst at the small enemy on a click.
TEST_F(SandboxWeaponsTest, InThePracticeSceneAClickFiresABurstThatWearsTheSmallEnemyDown) {
    constexpr float kShotDt = 0.05f;
    const json click = json::parse(R"([
        {"frame": 2, "mouseDown": {"button": 0, "x": 640, "y": 500}},
        {"frame": 3, "mouseUp": {"button": 0, "x": 640, "y": 500}}])");
    const RunResult result =
        Run(click, 3 + FrameAt(0.5, kShotDt), kShotDt, "--scene scenes/attacks.json");
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const json& units = result.dump.at("lessonUnits");
    EXPECT_EQ(Entry(units, "EnemySmall").at("health"), 70.0) << "three hits of 10";
    EXPECT_EQ(Entry(units, "EnemySmall").at("enemyType"), "Small");
    for (const char* other : {"EnemyMedium", "EnemyBig", "EnemyBoss", "Player"}) {
        EXPECT_EQ(Entry(units, other).at("health"), 100.0) << other;
        EXPECT_TRUE(Entry(units, other).at("alive")) << other;
    }
    EXPECT_EQ(Entry(units, "Player").at("kind"), "player");
}

// Two characters fill the bomb's buffer with their parts; the wall spawned
// last between them is the nearest collider and still breaks.
TEST_F(SandboxWeaponsTest, TheBombTappedOnABreakableWallBetweenTwoCharactersBreaksIt) {
    Script script = ClearedField();
    script.Spawn("Card_Pilkin", kX - 1.6f).Spawn("Card_Corn", kX + 1.6f);
    script.Tap("Toggle_Weapons").Spawn(kWall, kX).Wait(FrameAt(1.5));
    script.Tap("Toggle_Bomb").TapWorld(kX, 0.5f);
    const json dump = RunOk(script);

    EXPECT_EQ(Entry(dump.at("underminers"), "BreakableWall").at("state"), "broken")
        << dump.at("effects");
    EXPECT_EQ(CountEffects(dump, "templates/weapons/effects/BombBlast.json"), 1);
}

// The blast goes off on the ground left of a breakable wall; a crate
// between them, whose shield collider is on the layer that blocks
// explosions, shields it.
class SandboxBombShieldTest : public SandboxWeaponsTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(SandboxBombShieldTest, ABlastBehindAShieldLeavesTheUnderminerIntact) {
    const bool shielded = GetParam();
    Script script = ClearedField();
    script.Tap("Toggle_Weapons").Spawn(kWall, kX + 1.5f);
    if (shielded) {
        script.Tap("Toggle_Objects").Spawn(kCrate, kX - 0.25f).Wait(FrameAt(1.0));
        // Held and let go, a prop goes back to the default layer: its shield stays.
        script.Drag(json::array({kX - 0.25f, 0.5f, 0.0f}), json::array({kX - 0.25f, 1.2f, 0.0f}),
                    6);
    }
    script.Wait(FrameAt(1.5)).TapWorld(kX - 2.0f, 0.5f).Dump(File("bomb-off.json").string());
    script.Tap("Toggle_Bomb").TapWorld(kX - 2.0f, 0.02f);
    const json dump = RunOk(script);

    const json off = Read(File("bomb-off.json"));
    EXPECT_TRUE(off.at("effects").empty()) << "a release while the bomb is off is harmless";
    EXPECT_EQ(Entry(off.at("underminers"), "BreakableWall").at("state"), "intact");

    ASSERT_EQ(dump.at("effects").size(), 1u) << dump.at("effects");
    EXPECT_EQ(dump.at("effects")[0].at("template"), "templates/weapons/effects/BombBlast.json");
    EXPECT_EQ(Entry(dump.at("underminers"), "BreakableWall").at("state"),
              shielded ? "intact" : "broken");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutShield, SandboxBombShieldTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Shielded" : "Open"; });

} // namespace
