#pragma once
// Timed sequences: C++20 coroutines owned by a Behaviour. A sequence runs until
// its first wait when started, then the world's scheduler resumes it when the
// wait is over. It ends when its owner's object is destroyed (or destruction
// is requested) or deactivated, or through StopAllSequences.
//
//   Sequence Blink() {
//       co_await WaitSeconds{0.5f};
//       SetVisible(false);
//   }
//
// Every wait below can also be awaited inside a Task (engine/runtime/Task.h)
// that a sequence awaits: the wait then belongs to that sequence.

#include <atomic>
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/runtime/WorkerPool.h"

namespace engine {

class Behaviour;
struct SequenceState;

class Sequence {
public:
    struct promise_type {
        std::shared_ptr<SequenceState> state;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        SequenceState* sequenceState() const { return state.get(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (handle_) {
            handle_.destroy();
        }
    }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, NextFixedStep, Until };

// The scheduler's record of one running sequence.
struct SequenceState {
    Sequence::Handle handle;
    // The coroutine to resume when the wait is over: the sequence itself
    // (empty) or a task it awaits, however deeply nested.
    std::coroutine_handle<> resumePoint;
    Behaviour* owner = nullptr;
    std::shared_ptr<void> ownerToken; // owner's liveness; empty once it is gone
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;
    std::function<bool()> until;
    bool finished = false;
    ~SequenceState();
};

namespace detail {
// A coroutine that the scheduler can resume: a sequence or a task inside one.
template <typename P>
concept SequencePromise = requires(const P& promise) {
    { promise.sequenceState() } -> std::same_as<SequenceState*>;
};

void Suspend(std::coroutine_handle<> at, SequenceState* state, WaitKind kind, double seconds,
             std::function<bool()> until = {});

template <SequencePromise P>
void Suspend(std::coroutine_handle<P> at, WaitKind kind, double seconds,
             std::function<bool()> until = {}) {
    Suspend(at, at.promise().sequenceState(), kind, seconds, std::move(until));
}
} // namespace detail

// Waits for `seconds` of scaled game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <detail::SequencePromise P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::Suspend(h, WaitKind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits for `seconds` of real time, whatever the time scale.
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <detail::SequencePromise P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::Suspend(h, WaitKind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after the next frame's Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <detail::SequencePromise P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::Suspend(h, WaitKind::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

// Resumes at the next fixed step, after FixedUpdate.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    template <detail::SequencePromise P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::Suspend(h, WaitKind::NextFixedStep, 0);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first frame (checked after Update) where the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    template <detail::SequencePromise P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::Suspend(h, WaitKind::Until, 0, condition);
    }
    void await_resume() const noexcept {}
};

// Work on a worker thread of the pool; the awaiting sequence (or task)
// continues on the main thread with the result once it is ready, or with the
// work's exception rethrown. The work must not touch scene objects and should
// own what it reads: dropping the task (its sequence ended) never waits for
// the worker, which finishes on its own and discards the result.
template <typename T> class WorkerTask {
public:
    explicit WorkerTask(std::function<T()> work) : result_(std::make_shared<Result>()) {
        WorkerPool::Instance().Post([result = result_, work = std::move(work)] {
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                } else {
                    result->value.emplace(work());
                }
            } catch (...) {
                result->error = std::current_exception();
            }
            result->ready.store(true, std::memory_order_release);
        });
    }

    bool await_ready() const { return IsReady(); }
    template <detail::SequencePromise P> void await_suspend(std::coroutine_handle<P> h) const {
        auto result = result_;
        detail::Suspend(h, WaitKind::Until, 0,
                        [result] { return result->ready.load(std::memory_order_acquire); });
    }
    T await_resume() const {
        if (result_->error) {
            std::rethrow_exception(result_->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(*result_->value);
        }
    }
    bool IsReady() const { return result_->ready.load(std::memory_order_acquire); }

private:
    struct Result {
        std::atomic<bool> ready{false};
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        std::exception_ptr error;
    };
    std::shared_ptr<Result> result_;
};

template <typename F> auto RunOnWorker(F&& work) {
    using T = std::invoke_result_t<F>;
    return WorkerTask<T>(std::function<T()>(std::forward<F>(work)));
}

} // namespace engine
