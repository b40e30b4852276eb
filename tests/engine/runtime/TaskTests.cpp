/*
 * Checks tasks awaited inside a sequence: values and exceptions travel back to the awaiting
 * coroutine, and ending the sequence does not block on a running worker. A test starts a sequence
 * on an owner and then drives frames until it sets the done flag. Nested tasks suspend the whole
 * chain, so one owner's sequence carries all the waits of the tasks below it.
 */
#include "engine/runtime/Task.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "tests/engine/HookProbe.h"

namespace engine {
namespace {

class TaskTest : public ::testing::Test {
protected:
    Behaviour& Owner() {
        auto& probe = world.scene().CreateObject("Owner").AddComponent<testing::HookProbe>();
        probe.recordFrames = false;
        return probe;
    }
    // Stops after maxFrames even if done is never set, so a stuck task fails the checks that
    // follow instead of hanging. The sleep leaves time for worker threads.
    void RunUntilDone(int maxFrames = 500) {
        for (int i = 0; i < maxFrames && !done; ++i) {
            world.Frame(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    World world;
    std::vector<std::string> steps;
    bool done = false;
};

Task<int> Inner(std::vector<std::string>& steps) {
    steps.push_back("inner frame " + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    steps.push_back("inner resumed " + std::to_string(Time::frameCount()));
    co_return 7;
}

// Passes one value through three kinds of wait: Inner returns 7, the worker makes it 42, and the
// timed wait must not lose it.
Task<int> Middle(std::vector<std::string>& steps) {
    const int inner = co_await Inner(steps);
    auto work = RunOnWorker([inner] { return inner * 6; });
    const int worked = co_await work;
    co_await WaitSeconds{0.02f};
    co_return worked;
}

Sequence Outer(std::vector<std::string>& steps, bool& done) {
    const int result = co_await Middle(steps);
    steps.push_back("result " + std::to_string(result));
    done = true;
}

TEST_F(TaskTest, NestedTasksWaitInsideTheirSequenceAndHandBackValues) {
    Owner().StartSequence(Outer(steps, done));
    RunUntilDone();
    ASSERT_EQ(steps.size(), 3u);
    // Starting the sequence runs straight through Outer and Middle into Inner before any frame has
    // passed.
    EXPECT_EQ(steps[0], "inner frame 0");
    EXPECT_EQ(steps[1], "inner resumed 1");
    EXPECT_EQ(steps[2], "result 42");
}

Task<void> Breaks() {
    co_await NextFrame{};
    // The return type is spelled out because a lambda that only throws would be deduced as void.
    auto work = RunOnWorker([]() -> int { throw std::runtime_error("worker broke"); });
    co_await work;
}

// The error crosses two awaits, from the worker into Breaks and from there to this try block.
Sequence Catches(std::vector<std::string>& steps, bool& done) {
    try {
        co_await Breaks();
    } catch (const std::runtime_error& error) {
        steps.push_back(std::string("caught ") + error.what());
    }
    done = true;
}

TEST_F(TaskTest, AFailureIsRethrownAtTheAwait) {
    Owner().StartSequence(Catches(steps, done));
    RunUntilDone();
    EXPECT_EQ(steps, (std::vector<std::string>{"caught worker broke"}));
}

// The worker blocks until the test opens its gate: if ending the sequence
// joined the worker, destroying its owner would never return.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool passed = false;
};

TEST_F(TaskTest, EndingTheSequenceNeverWaitsForItsWorker) {
    // Shared ownership keeps the gate alive for the worker after the sequence and its copy of the
    // pointer are gone.
    auto gate = std::make_shared<Gate>();
    // The gate comes in as a parameter because a coroutine keeps its parameters in its own frame,
    // whereas captures would stay in the lambda object.
    auto waiter = [](std::shared_ptr<Gate> sharedGate,
                     std::vector<std::string>& record) -> Sequence {
        auto work = RunOnWorker([sharedGate] {
            std::unique_lock lock(sharedGate->mutex);
            sharedGate->changed.wait(lock, [&] { return sharedGate->open; });
            sharedGate->passed = true;
            sharedGate->changed.notify_all();
            return 1;
        });
        co_await work;
        record.push_back("continued");
    };
    Behaviour& owner = Owner();
    owner.StartSequence(waiter(gate, steps));
    world.Frame(0.01f);
    Destroy(owner.sceneObject());
    world.Frame(0.01f);
    // The sequence is already gone while its worker is still held at the gate.
    EXPECT_EQ(world.scheduler().waitingCount(), 0u);
    std::unique_lock lock(gate->mutex);
    gate->open = true;
    gate->changed.notify_all();
    // Waiting releases the mutex, which the worker needs to get through. Once passed is set, the
    // extra frame below gives a wrongly surviving sequence its chance to continue.
    gate->changed.wait(lock, [&] { return gate->passed; });
    lock.unlock();
    world.Frame(0.01f);
    EXPECT_TRUE(steps.empty());
}

} // namespace
} // namespace engine
