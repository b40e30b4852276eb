#pragma once
// Task<T>: an asynchronous operation written as a coroutine that a sequence
// (or another task) awaits. It starts when awaited, runs inside the awaiting
// sequence (its waits are that sequence's waits, so it ends with it), and
// hands back its value, or rethrows its failure, at the co_await.
//
//   Task<int> CountLater() { co_await NextFrame{}; co_return 3; }
//   Sequence Run() { const int n = co_await CountLater(); ... }
//
// Await a worker task by name (auto work = RunOnWorker(...); co_await work;):
// GCC 12 can destroy the temporaries of a co_await expression twice, which
// a temporary holding shared state does not survive.

#include <cassert>
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/runtime/Sequence.h"

namespace engine {

namespace detail {
template <typename T> struct TaskResult {
    std::optional<T> value;
    void return_value(T result) { value.emplace(std::move(result)); }
    T Take() { return std::move(*value); }
};
template <> struct TaskResult<void> {
    void return_void() {}
    void Take() {}
};
} // namespace detail

template <typename T = void> class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskResult<T> {
        SequenceState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ResumeAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<>
                await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    return h.promise().continuation;
                }
                void await_resume() noexcept {}
            };
            return ResumeAwaiter{};
        }
        void unhandled_exception() { error = std::current_exception(); }
        SequenceState* sequenceState() const { return state; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (handle_) {
            handle_.destroy();
        }
    }

    bool await_ready() const noexcept { return false; }
    template <detail::SequencePromise P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) {
        assert(handle_ && !handle_.done() && "a task is awaited once");
        handle_.promise().state = awaiting.promise().sequenceState();
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    T await_resume() {
        if (handle_.promise().error) {
            std::rethrow_exception(handle_.promise().error);
        }
        return handle_.promise().Take();
    }

private:
    explicit Task(Handle handle) : handle_(handle) {}
    Handle handle_;
};

} // namespace engine
