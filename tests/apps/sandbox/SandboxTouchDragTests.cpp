// A finger dragging a prop end to end: how soon the physics answers a press
// and a move, seen through the held body's exact pose in the state dump. With
// 0.02 s frames every frame takes exactly one fixed step, and dump i (taken
// before frame start + i runs) shows the state after the frame before it.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/apps/sandbox/SandboxAppFixture.h"

namespace {

using namespace sandbox_app_testing;

constexpr float kStepDt = 0.02f;
constexpr float kCrateX = 8.0f;
constexpr float kGravity = 9.81f;

class SandboxTouchDragTest : public SandboxAppTest {
protected:
    // One dump per frame for `frames` frames from the script's current frame.
    std::vector<json> DumpEachFrame(Script& script, int frames, int extraFrames) {
        for (int i = 0; i < frames; ++i) {
            script.Dump(File("f" + std::to_string(i) + ".json").string()).Wait(1);
        }
        RunOk(script, extraFrames, kStepDt);
        std::vector<json> dumps;
        for (int i = 0; i < frames; ++i) {
            dumps.push_back(Read(File("f" + std::to_string(i) + ".json")));
        }
        return dumps;
    }

    static double Axis(const json& dump, const char* key, int axis) {
        return dump.at("drag").at(key)[static_cast<std::size_t>(axis)].get<double>();
    }
};

// The crate rests under a still finger, then the finger moves up a metre: the
// step of that very frame already carries the crate towards it.
TEST_F(SandboxTouchDragTest, AFingerMoveMovesTheHeldBodyInTheSameFixedStep) {
    Script script;
    script.Tap("Toggle_Objects").Spawn("Card_Object_0", kCrateX).Wait(90);
    script.TouchDown({kCrateX, 0.5f, 0.0f});
    const int pressed = script.frame();
    constexpr int kStill = 5;
    script.WaitUntil(pressed + kStill);
    script.TouchMove({kCrateX, 1.5f, 0.0f});
    const int moved = script.frame();
    script.WaitUntil(pressed);
    const std::vector<json> dumps = DumpEachFrame(script, kStill + 4, 1);

    ASSERT_FALSE(dumps[1].at("drag").is_null()) << "the press picked the crate";
    const json& beforeMove = dumps[static_cast<std::size_t>(moved - pressed)];
    int firstMovingStep = -1;
    for (int frame = moved; frame < pressed + kStill + 3 && firstMovingStep < 0; ++frame) {
        const json& after = dumps[static_cast<std::size_t>(frame + 1 - pressed)];
        if (Axis(after, "position", 1) - Axis(beforeMove, "position", 1) > 0.01) {
            firstMovingStep = frame;
        }
    }
    EXPECT_EQ(firstMovingStep - moved, 0)
        << "fixed steps between the finger's move and the held body's first move";
}

// A crate falls past a finger that presses on it: the step of the press frame
// already holds it, so what the dump shows after that frame is one step of
// gravity on a held body, not the fall it had.
TEST_F(SandboxTouchDragTest, APressHoldsAFallingBodyInTheSameFixedStep) {
    constexpr float kDropY = 6.0f;
    Script script;
    script.Tap("Toggle_Objects").Tap("Card_Object_0").TapWorld(kCrateX, kDropY).Wait(8);
    script.TouchDown({kCrateX, kDropY, 0.0f});
    const std::vector<json> dumps = DumpEachFrame(script, 2, 1);

    ASSERT_FALSE(dumps[1].at("drag").is_null()) << "the press picked the falling crate";
    const double oneStepOfGravity = -kGravity * kStepDt;
    EXPECT_NEAR(Axis(dumps[1], "velocity", 1), oneStepOfGravity, 0.05)
        << "the press frame's step ran with the crate held (a grab after the step leaves the "
           "velocity it set, 0, and the crate one free-fall step lower)";
}

} // namespace
