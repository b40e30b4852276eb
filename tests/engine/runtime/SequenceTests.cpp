/*
 * Checks coroutines that run on a component and are resumed by the world's frames. StartSequence
 * runs the body at once up to its first wait; after that each frame resumes the sequences whose
 * condition is met. The tests cover the kinds of wait, the ways a sequence ends early, a worker
 * thread's result and a thrown error. Sequences take references to the tests' locals, so those
 * locals must outlive the last resume.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "tests/engine/HookProbe.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    Behaviour& Owner(const std::string& name = "Owner") {
        auto& probe = world.scene().CreateObject(name).AddComponent<testing::HookProbe>();
        probe.recordFrames = false;
        return probe;
    }
    World world;
    std::vector<std::string> steps;
};

// Each step notes the clock as it resumes. Started in frame 1 at 0.01 s, the 0.05 s wait is over
// at 0.06 s, in frame 6; the next wait ends in frame 7, and the last inside a later fixed step.
Sequence Countdown(std::vector<std::string>& steps) {
    steps.push_back("start " + std::to_string(Time::time()));
    co_await WaitSeconds{0.05f};
    steps.push_back("after 0.05 at " + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    steps.push_back("next frame " + std::to_string(Time::frameCount()));
    co_await NextFixedStep{};
    steps.push_back("fixed " + std::to_string(Time::inFixedTimeStep()));
}

TEST_F(SequenceTest, WaitsResumeAtTheRightFrames) {
    auto& owner = Owner();
    world.Frame(0.01f); // frame 1
    owner.StartSequence(Countdown(steps));
    EXPECT_EQ(steps.size(), 1u); // ran to the first wait at once
    world.Step(10, 0.01f);
    EXPECT_EQ(steps, (std::vector<std::string>{"start 0.010000", "after 0.05 at 6", "next frame 7",
                                               "fixed 1"}));
    EXPECT_EQ(owner.runningSequences(), 0u);
}

Sequence Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(SequenceTest, EndsWithDestructionRequestDeactivationOrStop) {
    struct Case {
        const char* name;
        std::function<void(Behaviour&)> end;
        bool reactivate; // the object comes back: the sequence must not
    };
    const auto destroy = [](Behaviour& b) {
        Destroy(b.sceneObject());
    };
    const auto deactivate = [](Behaviour& b) {
        b.sceneObject().SetActive(false);
    };
    const auto stop = [](Behaviour& b) {
        b.StopAllSequences();
    };
    const std::vector<Case> cases = {
        {"destroy", destroy, false}, {"deactivate", deactivate, true}, {"stop", stop, false}};
    for (const Case& c : cases) {
        auto& owner = Owner(c.name);
        // The sequence holds a reference to this local, which is gone at the end of the loop body;
        // it must have ended by then.
        int ticks = 0;
        owner.StartSequence(Forever(ticks));
        world.Step(3, 0.01f);
        // One tick from the start itself and one for each of the three frames.
        EXPECT_EQ(ticks, 4) << c.name;
        c.end(owner);
        world.Step(3, 0.01f);
        EXPECT_EQ(ticks, 4) << c.name;
        if (c.reactivate) {
            owner.sceneObject().SetActive(true);
            world.Step(2, 0.01f);
            EXPECT_EQ(ticks, 4) << "a sequence does not come back with its object";
        }
    }
    // Checked after all cases, so an ended sequence left behind in the scheduler by any of them
    // shows up here.
    EXPECT_EQ(world.scheduler().waitingCount(), 0u);
}

TEST_F(SequenceTest, InvokeRunsOnceAfterTheDelayInScaledTime) {
    auto& owner = Owner();
    int calls = 0;
    Time::SetTimeScale(0.5f);
    owner.Invoke([&] { ++calls; }, 0.1f);
    // At half speed a 0.01 s frame counts for 0.005 s, so 19 frames give 0.095 s and the two that
    // follow pass 0.1 s.
    world.Step(19, 0.01f); // 0.095 s of scaled time
    EXPECT_EQ(calls, 0);
    world.Step(2, 0.01f);
    EXPECT_EQ(calls, 1);
    world.Step(20, 0.01f);
    EXPECT_EQ(calls, 1);
}

Sequence Until(std::vector<std::string>& steps, const bool& flag) {
    // The condition captures the flag by reference; a copy would keep the value from the start and
    // never turn true.
    co_await WaitUntil{[&flag] {
        return flag;
    }};
    steps.push_back("flag");
}

TEST_F(SequenceTest, WaitUntilChecksEachFrame) {
    bool flag = false;
    Owner().StartSequence(Until(steps, flag));
    world.Step(5, 0.01f);
    EXPECT_TRUE(steps.empty());
    flag = true;
    world.Frame(0.01f);
    EXPECT_EQ(steps, (std::vector<std::string>{"flag"}));
}

Sequence OnWorker(std::vector<std::string>& steps, std::thread::id main) {
    // Returns -1 if the work ran on the main thread, so a sum of 5 also proves that it ran
    // elsewhere.
    auto work = RunOnWorker([main] { return std::this_thread::get_id() == main ? -1 : 2 + 3; });
    const int sum = co_await work;
    steps.push_back("sum " + std::to_string(sum) +
                    (std::this_thread::get_id() == main ? " on main" : " elsewhere"));
}

TEST_F(SequenceTest, WorkerTaskContinuesOnTheMainThread) {
    Owner().StartSequence(OnWorker(steps, std::this_thread::get_id()));
    // The sleep gives the worker real time to finish, and the cap of 500 frames turns a lost
    // result into a failed check instead of a hang.
    for (int i = 0; i < 500 && steps.empty(); ++i) {
        world.Frame(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"sum 5 on main"}));
}

// The wait comes first so that the error is thrown while a frame resumes the sequence, not inside
// StartSequence.
Sequence Failing() {
    co_await NextFrame{};
    throw std::runtime_error("sequence broke");
}

TEST_F(SequenceTest, AThrowingSequenceIsLoggedAndEnds) {
    LogCapture log;
    auto& owner = Owner("Thrower");
    owner.StartSequence(Failing());
    world.Step(3, 0.01f);
    EXPECT_TRUE(log.Contains("HookProbe on \"Thrower\" (sequence): sequence broke"));
    EXPECT_EQ(owner.runningSequences(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectFails) {
    auto& owner = Owner();
    owner.sceneObject().SetActive(false);
    int ticks = 0;
    EXPECT_THROW(owner.StartSequence(Forever(ticks)), std::logic_error);
    // The call fails before any of the body has run.
    EXPECT_EQ(ticks, 0);
}

} // namespace
} // namespace engine
