// The menu's time controls end to end: pause, single step and slow motion,
// seen through the state dump of headless runs.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/apps/sandbox/SandboxAppFixture.h"

namespace {

using namespace sandbox_app_testing;

// Runs the sandbox with frames of 1/60 s, works the pause, step and slow-motion buttons by script,
// and checks poses and clocks in dumps taken between the taps. A dump written in mid-script is
// read back from its file after the run, while RunOk returns the state at the end. The place of
// each dump relative to a tap is therefore part of the test: moving one changes which frames a
// comparison spans.
constexpr float kFineDt = 1.0f / 60.0f;
constexpr float kCrateX = 6.0f;
// The drag takes the crate from x = 6 to x = 9, which leaves 3 m to the character, so contact
// cannot disturb the check that its pose is unchanged.
constexpr float kPilkinX = 12.0f;

class SandboxTimeControlsTest : public SandboxAppTest {
protected:
    // A character and a crate, left to settle on the ground.
    static Script SettledField() {
        Script script;
        // The character is spawned first and is registry entry 0, the crate entry 1. The 90 frames
        // last 1.5 s.
        script.Spawn("Card_Pilkin", kPilkinX).Tap("Toggle_Objects");
        script.Spawn("Card_Object_0", kCrateX).Wait(90);
        return script;
    }

    // Frames from the crate's release until it first reaches the ground (its
    // height at rest), from one dump per frame.
    int FramesToLand(bool slow) {
        Script script;
        if (slow) {
            script.Tap("Toggle_SlowMotion");
        }
        script.Tap("Toggle_Objects").Tap("Card_Object_0").TapWorld(kCrateX);
        // The finger lifts before the frame after the tap's; dump i is taken
        // before frame start + i runs.
        const int released = script.frame() - 1;
        const int start = script.frame();
        // 360 frames are 6 s of real time but only 1.5 s of game time in slow motion, and the slow
        // fall has to end within them.
        constexpr int kFrames = 360;
        for (int i = 0; i < kFrames; ++i) {
            script.Dump(File("f" + std::to_string(i) + ".json").string()).Wait(1);
        }
        const json last = RunOk(script, 1, kFineDt);
        EXPECT_EQ(last.at("slowMotion"), slow);
        // The height at rest is taken from the end of the same run, so the crate must have settled
        // by then. The first dump within 0.01 of it counts as the landing.
        const double rest = last.at("registry")[0].at("position")[1].get<double>();
        int landed = -1;
        for (int i = 0; i < kFrames && landed < 0; ++i) {
            const json dump = Read(File("f" + std::to_string(i) + ".json"));
            if (dump["registry"][0].at("position")[1].get<double>() <= rest + 0.01) {
                landed = i;
            }
        }
        // A fatal assertion needs a void function, so this one lets the method go on. With landed
        // still -1 the result is start - 1 - (start - 1) = 0, which the caller's own checks
        // reject.
        EXPECT_GE(landed, 0) << "the crate reached the ground";
        return start + landed - released;
    }
};

TEST_F(SandboxTimeControlsTest, PausingFreezesEveryPoseWhileADragStillMovesTheHeldCrate) {
    Script script = SettledField();
    script.Tap("Toggle_Pause").Dump(File("paused.json").string()).Wait(30);
    script.Dump(File("later.json").string());
    // The crate is dragged 3 m to the right and let go; the rest stays as it was.
    script.Drag(json::array({kCrateX, 0.5f, 0.0f}), json::array({kCrateX + 3.0f, 2.5f, 0.0f}), 10)
        .Wait(30);
    script.Dump(File("dragged.json").string());
    script.Swipe(900.0f, 700.0f, 500.0f, 6).Wait(2);
    script.Dump(File("panned.json").string());
    // The step comes after the panned dump, so the two last states differ by this one tap.
    script.Tap("Button_Step");
    const json stepped = RunOk(script, 4, kFineDt);

    const json paused = Read(File("paused.json"));
    const json later = Read(File("later.json"));
    const json dragged = Read(File("dragged.json"));
    ASSERT_EQ(paused.at("registry").size(), 2u) << paused.at("log");
    EXPECT_TRUE(paused.at("paused"));
    EXPECT_EQ(paused.at("timeScale"), 0.0);
    // Exact equality is meant here: without a physics step, not even the last digit of a settled
    // pose may change.
    EXPECT_EQ(paused.at("registry"), later.at("registry")) << "nothing moves while paused";
    EXPECT_EQ(paused.at("time"), later.at("time"));

    const json& pilkin = dragged.at("registry")[0];
    const json& crate = dragged.at("registry")[1];
    EXPECT_EQ(pilkin.at("position"), paused.at("registry")[0].at("position"));
    EXPECT_EQ(pilkin.at("rotation"), paused.at("registry")[0].at("rotation"));
    const double x0 = paused.at("registry")[1].at("position")[0].get<double>();
    const double y0 = paused.at("registry")[1].at("position")[1].get<double>();
    // The drag runs from (6, 0.5) to (9, 2.5), so the crate shifts by 3 and 2 from wherever it had
    // settled, wherever on it the finger took hold.
    EXPECT_NEAR(crate.at("position")[0].get<double>(), x0 + 3.0, 0.1) << "moved by the drag";
    EXPECT_NEAR(crate.at("position")[1].get<double>(), y0 + 2.0, 0.1);
    EXPECT_EQ(crate.at("rotation"), paused.at("registry")[1].at("rotation"));

    const json panned = Read(File("panned.json"));
    EXPECT_NE(panned.at("camera").at("position"), dragged.at("camera").at("position"))
        << "the camera pans while paused";
    EXPECT_EQ(panned.at("registry")[1].at("position"), crate.at("position"))
        << "the crate stays where it was put";

    EXPECT_TRUE(stepped.at("paused"));
    // The run goes on for a few frames after the tap, so a clock that kept running would show more
    // than one step here.
    EXPECT_NEAR(stepped.at("time").get<double>() - panned.at("time").get<double>(),
                stepped.at("fixedDeltaTime").get<double>(), 1e-6)
        << "one step of game time";
    EXPECT_LT(stepped.at("registry")[1].at("position")[1].get<double>(),
              crate.at("position")[1].get<double>())
        << "the step let the crate begin to fall";
}

TEST_F(SandboxTimeControlsTest, SlowMotionMakesAFallingCrateTakeFourTimesAsLongToLand) {
    const int normal = FramesToLand(false);
    const int slow = FramesToLand(true);
    // This also keeps a zero count out of the division below, and a very short fall would make
    // whole frames too coarse for the ratio.
    ASSERT_GT(normal, 10);
    // Time at a quarter speed stretches the fall fourfold: if it normally takes 40 frames, 148 to
    // 172 slow ones pass.
    EXPECT_NEAR(static_cast<double>(slow) / normal, 4.0, 0.3) << normal << " and " << slow;
}

TEST_F(SandboxTimeControlsTest, SlowMotionShortensTheStepAndOffRestoresIt) {
    Script script;
    script.Tap("Toggle_SlowMotion").Dump(File("slow.json").string());
    script.Tap("Toggle_SlowMotion");
    const json normal = RunOk(script, 2, kFineDt);
    const json slow = Read(File("slow.json"));
    EXPECT_EQ(slow.at("timeScale"), 0.25);
    // The step shrinks with the time scale, so a frame still gets as many physics steps as at
    // normal speed: a step of 0.02 s would become 0.005 s.
    EXPECT_FLOAT_EQ(slow.at("fixedDeltaTime").get<float>(),
                    normal.at("fixedDeltaTime").get<float>() * 0.25f);
    EXPECT_EQ(normal.at("timeScale"), 1.0);
    EXPECT_FALSE(normal.at("slowMotion"));
    EXPECT_FALSE(normal.at("paused"));
}

} // namespace
