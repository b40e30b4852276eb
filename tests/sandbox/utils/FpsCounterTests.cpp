/*
 * Checks the smoothed frame time, the rate derived from it, the key that toggles drawing and the
 * text of the label. The smoothed time and the FpsUpdated event are static, shared by all
 * counters, so the fixture resets the smoothing around each test and a listener has to be removed
 * by the test that added it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/runtime/World.h"
#include "sandbox/utils/FpsCounter.h"

namespace sandbox::Utils {
namespace {

class FpsCounterTest : public ::testing::Test {
protected:
    void SetUp() override { FpsCounter::ResetSmoothing(); }
    void TearDown() override { FpsCounter::ResetSmoothing(); }
    engine::World world;
};

TEST_F(FpsCounterTest, SmoothsTheFrameTimeAndPublishesTheRate) {
    auto& counter = world.scene().CreateObject("Fps").AddComponent<FpsCounter>();
    std::vector<float> published;
    int key = 0;
    FpsCounter::FpsUpdated.Add(&key, &key, [&](float fps) { published.push_back(fps); });
    world.Frame(0.02f);
    // One frame moves the average a tenth of the way from 0 to 0.02, giving 0.002 s, hence 1 /
    // 0.002 = 500.
    EXPECT_FLOAT_EQ(FpsCounter::deltaTime, 0.002f) << "starts from 0: the rate starts high";
    EXPECT_FLOAT_EQ(FpsCounter::Fps(), 500.0f);
    EXPECT_FLOAT_EQ(FpsCounter::MillisecondsPerFrame(), 2.0f);
    world.Step(200, 0.02f);
    // After 201 frames the remaining gap is 0.9 to the power 201, far below the tolerance, so the
    // rate settles at 1 / 0.02 = 50.
    EXPECT_NEAR(FpsCounter::Fps(), 50.0f, 0.01f);
    EXPECT_EQ(published.size(), 201u);
    EXPECT_EQ(published.back(), FpsCounter::Fps());
    EXPECT_TRUE(counter.IsActive);
    // The listener captures the local vector by reference. Left in the static event, it would
    // write to a dead object in a later test.
    FpsCounter::FpsUpdated.Remove(&key, &key);
}

TEST_F(FpsCounterTest, F12SwitchesTheDrawing) {
    auto& counter = world.scene().CreateObject("Fps").AddComponent<FpsCounter>();
    // Drawing starts switched on, so the first press turns it off and the second on again.
    for (bool expected : {false, true}) {
        world.input().InjectKey(engine::KeyCode::F12, true);
        world.input().InjectKey(engine::KeyCode::F12, false);
        // Two steps pass for each press, so a key handled twice would flip back and fail the
        // check.
        world.Step(2, 0.02f);
        EXPECT_EQ(counter.IsActive, expected);
    }
}

// Converting an infinity, a NaN or an oversized float to int is undefined behaviour, so those
// inputs need their own paths: the first two read "0" and 1e30 is held at the largest int.
TEST_F(FpsCounterTest, LabelTextIsTruncatedAndNeverConvertsANonFiniteRate) {
    EXPECT_EQ(FpsCounter::FpsText(59.9f), "59");
    EXPECT_EQ(FpsCounter::FpsText(std::numeric_limits<float>::infinity()), "0");
    EXPECT_EQ(FpsCounter::FpsText(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(FpsCounter::FpsText(1e30f), std::to_string(std::numeric_limits<int>::max()));
}

} // namespace
} // namespace sandbox::Utils
