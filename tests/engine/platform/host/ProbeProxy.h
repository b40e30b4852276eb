#pragma once
// A callback proxy that counts the calls it receives and remembers the
// thread of the last one; safe to call from any thread.

#include <atomic>
#include <string>
#include <thread>

#include "engine/platform/host/JavaProxy.h"

namespace engine::testing {

class ProbeProxy final : public JavaProxy {
public:
    explicit ProbeProxy(std::string interfaceName = "test.Callback")
        : JavaProxy(std::move(interfaceName)) {}

    HostValue Invoke(std::string_view method, const HostArgs&) override {
        if (method == "onAdClose") {
            lastThread.store(std::this_thread::get_id());
            closes.fetch_add(1);
        }
        return {};
    }

    std::atomic<int> closes{0};
    std::atomic<std::thread::id> lastThread{};
};

} // namespace engine::testing
