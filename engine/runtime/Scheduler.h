#pragma once
// Resumes timed sequences. A wait issued during a frame (or a fixed step) is
// never over before the next one, so "wait one frame" always means one frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/Sequence.h"

namespace engine {

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `sequence` until its first wait and keeps it if it is not done.
    std::shared_ptr<SequenceState> Start(Behaviour& owner, Sequence sequence);
    // Ends a sequence; one that is running ends when it next waits.
    void Stop(SequenceState& state);

    // Clock values used to stamp and test waits (set by the world each frame).
    void SetClock(double scaledTime, double realTime, std::int64_t frame, std::int64_t fixedStep);
    void ResumeFixedStep();
    void ResumeFrame();

    std::size_t waitingCount() const { return fixedWaiters_.size() + frameWaiters_.size(); }

    // Called from the awaitables.
    void Suspend(SequenceState& state, WaitKind kind, double seconds, std::function<bool()> until);
    static Scheduler* Current();

private:
    struct Waiter {
        std::shared_ptr<SequenceState> state;
        std::int64_t issuedAt; // frame or fixed step of the wait
    };
    bool IsDue(const Waiter& waiter) const;
    void Resume(const std::shared_ptr<SequenceState>& state);
    static bool OwnerCanRun(const SequenceState& state);
    void Finish(SequenceState& state);
    void ResumeList(std::vector<Waiter>& list);

    std::vector<Waiter> fixedWaiters_;
    std::vector<Waiter> frameWaiters_;
    SequenceState* running_ = nullptr;
    std::shared_ptr<SequenceState> starting_;
    double scaledTime_ = 0.0;
    double realTime_ = 0.0;
    std::int64_t frame_ = 0;
    std::int64_t fixedStep_ = 0;
};

} // namespace engine
