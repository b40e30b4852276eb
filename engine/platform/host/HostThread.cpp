/*
 * Runs posted work on one thread through a queue guarded by mutex_. Post wraps work in a
 * packaged_task, so an exception ends up in the future and not in the loop.
 */
#include "engine/platform/host/HostThread.h"

namespace engine {

HostThread::HostThread() : thread_([this] { Run(); }) {}

HostThread::~HostThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::future<void> HostThread::Post(std::function<void()> work) {
    std::packaged_task<void()> task(std::move(work));
    std::future<void> done = task.get_future();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return done;
}

void HostThread::Run() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping alone does not end the loop; queued work goes first.
            if (queue_.empty()) {
                return; // stopping, and nothing left to run
            }
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs unlocked, so work may itself call Post.
        task();
    }
}

} // namespace engine
