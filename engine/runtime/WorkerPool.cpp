/*
 * Runs posted jobs on a fixed set of threads that sleep on a condition variable until a job or
 * shutdown arrives; the mutex guards both the queue and the stop flag.
 */
#include "engine/runtime/WorkerPool.h"

#include <algorithm>

namespace engine {

WorkerPool& WorkerPool::Instance() {
    // Two threads: the machine is shared and the main thread keeps the frame.
    static WorkerPool pool(2);
    return pool;
}

WorkerPool::WorkerPool(int threads) {
    // At least one thread is started, even for zero or a negative count.
    for (int i = 0; i < std::max(threads, 1); ++i) {
        threads_.emplace_back([this] { Work(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Queued jobs are dropped, but join still waits for those already running.
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void WorkerPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Called with the mutex released, so other workers and Post can proceed meanwhile.
        job();
    }
}

} // namespace engine
