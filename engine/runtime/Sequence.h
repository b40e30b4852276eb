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

#include <coroutine>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>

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
    Behaviour* owner = nullptr;
    std::shared_ptr<void> ownerToken; // owner's liveness; empty once it is gone
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;
    std::function<bool()> until;
    bool finished = false;
    ~SequenceState();
};

namespace detail {
void Suspend(Sequence::Handle handle, WaitKind kind, double seconds,
             std::function<bool()> until = {});
}

// Waits for `seconds` of scaled game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::Suspend(h, WaitKind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits for `seconds` of real time, whatever the time scale.
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::Suspend(h, WaitKind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after the next frame's Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::Suspend(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

// Resumes at the next fixed step, after FixedUpdate.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::Suspend(h, WaitKind::NextFixedStep, 0); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame (checked after Update) where the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h) const {
        detail::Suspend(h, WaitKind::Until, 0, condition);
    }
    void await_resume() const noexcept {}
};

// Work on a worker thread; the awaiting sequence continues on the main thread
// with the result once it is ready. The work must not touch scene objects.
template <typename T> class WorkerTask {
public:
    explicit WorkerTask(std::function<T()> work)
        : future_(std::async(std::launch::async, std::move(work)).share()) {}

    bool await_ready() const { return IsReady(); }
    void await_suspend(Sequence::Handle h) const {
        auto future = future_;
        detail::Suspend(h, WaitKind::Until, 0, [future] {
            return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    }
    T await_resume() const { return future_.get(); }
    bool IsReady() const {
        return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

private:
    std::shared_future<T> future_;
};

template <typename F> auto RunOnWorker(F&& work) {
    using T = std::invoke_result_t<F>;
    return WorkerTask<T>(std::function<T()>(std::forward<F>(work)));
}

} // namespace engine
