/*
 * Runs coroutine sequences from two wait lists, one polled at each fixed step and one each frame.
 * Start takes over the coroutine and runs it to its first wait; that wait calls Suspend, which
 * queues the state with the current step or frame number, and a later ResumeList pass tests it and
 * lets Resume carry on. Due times and stamps come from the values given to SetClock, so these must
 * be current before sequences run or lists are polled. Endings go through Finish, which may run
 * while a list still holds the state, so passes skip finished entries.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Float clocks accumulate rounding; a wait due within this margin is due.
constexpr double kTimeTolerance = 1e-5;
} // namespace

// Finish empties the handle before it drops the promise's reference, so a finished sequence is not
// destroyed a second time here.
SequenceState::~SequenceState() {
    if (handle) {
        handle.destroy();
    }
}

// Rethrows to recover the exception's text, then swallows it: the coroutine goes on to its final
// suspend point, and Resume ends it as done.
void Sequence::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    const Behaviour* owner = state && state->ownerToken ? state->owner : nullptr;
    Log::Error((owner ? owner->GetType().name() + " on \"" + owner->name() + "\"" : "sequence") +
               " (sequence): " + what);
}

void detail::Suspend(std::coroutine_handle<> at, SequenceState* state, WaitKind kind,
                     double seconds, std::function<bool()> until) {
    assert(state && "a sequence waits only after it was started");
    Scheduler* scheduler = Scheduler::Current();
    assert(scheduler && "a sequence waits inside a world");
    // Only a nested task is recorded; an empty resume point makes Resume fall back to the
    // sequence's own handle.
    state->resumePoint = at == state->handle ? std::coroutine_handle<>() : at;
    scheduler->Suspend(*state, kind, seconds, std::move(until));
}

Scheduler::~Scheduler() {
    // Frames still waiting hold their own state; end them to break that cycle.
    for (auto* list : {&fixedWaiters_, &frameWaiters_}) {
        for (Waiter& waiter : *list) {
            Finish(*waiter.state);
        }
    }
}

Scheduler* Scheduler::Current() {
    World* world = World::CurrentOrNull();
    return world ? &world->scheduler() : nullptr;
}

// The returned state may already be finished, either because the body never waited or because the
// owner could not run, in which case the body was not entered.
std::shared_ptr<SequenceState> Scheduler::Start(Behaviour& owner, Sequence sequence) {
    auto state = std::make_shared<SequenceState>();
    state->handle = sequence.Release();
    state->owner = &owner;
    state->ownerToken = owner.liveness();
    // Must precede Resume: the first wait finds its state through the promise.
    state->handle.promise().state = state;
    // The promise holds the state too; Finish breaks that cycle.
    Resume(state);
    return state;
}

void Scheduler::Stop(SequenceState& state) {
    if (state.finished) {
        return;
    }
    if (running_ == &state) {
        // A coroutine cannot be destroyed while it is executing. If it waits again it is still
        // queued, but Resume sees the flag when control returns.
        state.finished = true; // destroyed once it suspends
        return;
    }
    Finish(state);
}

void Scheduler::Finish(SequenceState& state) {
    state.finished = true;
    if (state.handle) {
        // Resetting the promise's reference may delete `state`, so the handle is moved to a local
        // first and `state` is not touched afterwards.
        auto handle = std::exchange(state.handle, {});
        handle.promise().state.reset();
        handle.destroy();
    }
}

void Scheduler::SetClock(double scaledTime, double realTime, std::int64_t frame,
                         std::int64_t fixedStep) {
    scaledTime_ = scaledTime;
    realTime_ = realTime;
    frame_ = frame;
    fixedStep_ = fixedStep;
}

void Scheduler::Suspend(SequenceState& state, WaitKind kind, double seconds,
                        std::function<bool()> until) {
    state.wait = kind;
    state.until = std::move(until);
    if (kind == WaitKind::ScaledTime) {
        // At scaled time 10.0, a wait of 0.5 is due at 10.5.
        state.wakeAt = scaledTime_ + seconds;
    } else if (kind == WaitKind::RealTime) {
        state.wakeAt = realTime_ + seconds;
    }
    auto shared = state.handle.promise().state;
    if (kind == WaitKind::NextFixedStep) {
        fixedWaiters_.push_back(Waiter{shared, fixedStep_});
    } else {
        frameWaiters_.push_back(Waiter{shared, frame_});
    }
}

bool Scheduler::OwnerCanRun(const SequenceState& state) {
    // The liveness record is checked before the owner pointer is followed, since the owner may be
    // gone. An inactive owner ends the sequence rather than pausing it.
    auto* liveness = static_cast<detail::Liveness*>(state.ownerToken.get());
    if (!liveness || !liveness->target) {
        return false;
    }
    const Behaviour& owner = *state.owner;
    return !owner.IsDestroyRequested() && owner.sceneObject().activeInHierarchy();
}

void Scheduler::Resume(const std::shared_ptr<SequenceState>& state) {
    if (state->finished || !OwnerCanRun(*state)) {
        Finish(*state);
        return;
    }
    running_ = state.get();
    state->wait = WaitKind::None;
    // When a nested task completes, it continues its awaiter within this same call, so one resume
    // can run through several coroutines.
    const std::coroutine_handle<> next = std::exchange(state->resumePoint, {});
    (next ? next : state->handle).resume();
    running_ = nullptr;
    if (state->finished || state->handle.done()) {
        Finish(*state);
        // The sequence may have destroyed its own owner while running.
        if (auto* liveness = static_cast<detail::Liveness*>(state->ownerToken.get());
            liveness && liveness->target) {
            state->owner->Forget(*state);
        }
    }
}

bool Scheduler::IsDue(const Waiter& waiter) const {
    const SequenceState& state = *waiter.state;
    switch (state.wait) {
    case WaitKind::NextFixedStep:
        return fixedStep_ > waiter.issuedAt;
    case WaitKind::NextFrame:
        return frame_ > waiter.issuedAt;
    case WaitKind::ScaledTime:
        // A zero-second wait issued in frame 7 is due in frame 8. With wakeAt 10.5, a clock of
        // 10.499995 already counts.
        return frame_ > waiter.issuedAt && scaledTime_ + kTimeTolerance >= state.wakeAt;
    case WaitKind::RealTime:
        return frame_ > waiter.issuedAt && realTime_ + kTimeTolerance >= state.wakeAt;
    case WaitKind::Until:
        // The condition is not called in the frame that issued the wait.
        return frame_ > waiter.issuedAt && state.until();
    case WaitKind::None:
        break;
    }
    return false;
}

void Scheduler::ResumeList(std::vector<Waiter>& list) {
    std::vector<Waiter> pending;
    // Resumed sequences push new waits onto `list`, which would invalidate iteration over it, so
    // the pass works on a swapped-out copy.
    pending.swap(list);
    std::vector<Waiter> stillWaiting;
    stillWaiting.reserve(pending.size());
    for (Waiter& waiter : pending) {
        if (waiter.state->finished) {
            continue;
        }
        if (!OwnerCanRun(*waiter.state)) {
            Finish(*waiter.state);
            continue;
        }
        if (IsDue(waiter)) {
            Resume(waiter.state);
        } else {
            stillWaiting.push_back(std::move(waiter));
        }
    }
    // Waits issued while resuming were appended to `list`; keep both, older first.
    stillWaiting.insert(stillWaiting.end(), std::make_move_iterator(list.begin()),
                        std::make_move_iterator(list.end()));
    list.swap(stillWaiting);
}

void Scheduler::ResumeFixedStep() {
    ResumeList(fixedWaiters_);
}

void Scheduler::ResumeFrame() {
    ResumeList(frameWaiters_);
}

} // namespace engine
