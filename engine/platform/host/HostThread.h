#pragma once
// A thread of the host's own: runs posted work in order, one item at a time,
// as the host application's callback thread would. Destruction runs what is
// still queued, then joins.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace engine {

class HostThread {
public:
    HostThread();
    ~HostThread();
    HostThread(const HostThread&) = delete;
    HostThread& operator=(const HostThread&) = delete;

    // Queues `work`; the future is ready once it has run.
    std::future<void> Post(std::function<void()> work);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_; // last: starts once the queue exists
};

} // namespace engine
