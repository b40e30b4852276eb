/*
 * Runs a sectioned countdown against a stepped world and checks the exact frame in which each
 * section ends and the reset comes. Journal entries carry the frame count, so one list covers both
 * order and timing. Frames last 0.125 s, which a float holds exactly, so one second is exactly
 * eight frames with no rounding drift. Sections are set before the timer is started.
 */
#include "toolkit/object/ObjectTimerController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit {
namespace {

// A timer whose events are journalled with the frame they come in.
class ObjectTimerControllerTest : public ::testing::Test {
protected:
    ObjectTimerControllerTest() { RegisterToolkitTypes(); }

    // Call it once per test: a second call would add another OnReset listener and journal each
    // reset twice.
    void SetSections(std::vector<float> times) {
        timer.Sequence.resize(times.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            timer.Sequence[i].Time = times[i];
            timer.Sequence[i].OnTimeElapsed.AddListener([this, i] {
                events.push_back("section " + std::to_string(i) + " @" +
                                 std::to_string(engine::Time::frameCount()));
            });
        }
        timer.OnReset.AddListener(
            [this] { events.push_back("reset @" + std::to_string(engine::Time::frameCount())); });
    }

    engine::World world;
    ObjectTimerController& timer =
        world.scene().CreateObject("Timer").AddComponent<ObjectTimerController>();
    std::vector<std::string> events;
};

TEST_F(ObjectTimerControllerTest, SectionsEndInTurnAndZeroLengthOnesAtOnce) {
    SetSections({1.0f, 0.0f, 2.0f});
    timer.StartTimer();
    // StartTimer loads the first section at once, so the full second is left before any frame has
    // run. Four frames later 0.5 s of 1 s remains, giving a normalized time of 0.5.
    EXPECT_FLOAT_EQ(timer.Timer(), 1.0f);
    EXPECT_FLOAT_EQ(timer.NormalizedTime(), 1.0f);
    world.Step(4, 0.125f);
    EXPECT_FLOAT_EQ(timer.NormalizedTime(), 0.5f);
    world.Step(36, 0.125f);
    // Section 0 ends after 1 / 0.125 = 8 frames, the empty section 1 ends in that same frame, and
    // section 2 takes 16 more. The other 16 of the 40 frames show that the timer does not repeat
    // by itself.
    EXPECT_THAT(events,
                testing::ElementsAre("section 0 @8", "section 1 @8", "section 2 @24", "reset @24"));
    EXPECT_EQ(timer.CurrentSection(), 0);
    EXPECT_FLOAT_EQ(timer.Timer(), 0.0f);
    EXPECT_FLOAT_EQ(timer.NormalizedTime(), 0.0f) << "idle after the reset";
}

TEST_F(ObjectTimerControllerTest, StartWhileRunningIsIgnoredEvenFromItsOwnSections) {
    // Section 0 bound to StartTimer: it looks idle there (section 0, timer 0) as written.
    SetSections({0.0f, 0.5f});
    timer.Sequence[0].OnTimeElapsed.AddListener([this] { timer.StartTimer(); });
    // Section 0 has no length, so its event is raised inside this call and the listener calls
    // StartTimer again from within it. The next call finds section 1 counting; neither may restart
    // the sequence.
    timer.StartTimer();
    timer.StartTimer();
    world.Step(12, 0.125f);
    EXPECT_THAT(events, testing::ElementsAre("section 0 @0", "section 1 @4", "reset @4"));
}

TEST_F(ObjectTimerControllerTest, ARestartOnResetRepeatsOncePerFrameWhenNothingWaits) {
    // A negative length ends at once, like zero. With nothing to wait for, the reset comes one
    // frame after the sections, so a listener that restarts the timer gets one round per frame and
    // not an endless loop inside a single call.
    SetSections({0.0f, -1.0f});
    timer.OnReset.AddListener([this] { timer.StartTimer(); });
    timer.StartTimer();
    world.Step(2, 0.125f);
    EXPECT_THAT(events,
                testing::ElementsAre("section 0 @0", "section 1 @0", "reset @1", "section 0 @1",
                                     "section 1 @1", "reset @2", "section 0 @2", "section 1 @2"));
}

TEST_F(ObjectTimerControllerTest, ResetCancelsTheCountdownAndAllowsARestart) {
    SetSections({1.0f});
    timer.StartTimer();
    world.Step(3, 0.125f);
    timer.ResetTimer();
    EXPECT_FLOAT_EQ(timer.Timer(), 0.0f);
    world.Step(20, 0.125f);
    EXPECT_THAT(events, testing::ElementsAre("reset @3"));
    timer.StartTimer();
    world.Step(10, 0.125f);
    // The restart happens at frame 3 + 20 = 23, so a full second ends at frame 31; nothing of the
    // cancelled countdown carries over.
    EXPECT_THAT(events, testing::ElementsAre("reset @3", "section 0 @31", "reset @31"));
}

} // namespace
} // namespace toolkit
