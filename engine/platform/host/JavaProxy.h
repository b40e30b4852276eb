#pragma once
// An object of ours that implements one of the host's callback interfaces.
// The host invokes its methods by name, possibly long after it was handed
// over and from a thread of its own: implementations touch only state that is
// safe to share with that thread. Proxies are held by shared pointer, and the
// bridge keeps every proxy it hands over alive for the rest of the process.

#include <string>
#include <string_view>

#include "engine/platform/host/HostValue.h"

namespace engine {

class JavaProxy {
public:
    // Throws std::invalid_argument when `interfaceName` is empty.
    explicit JavaProxy(std::string interfaceName);
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& interfaceName() const { return interfaceName_; }

    // Called by the host on any thread. A method the interface does not have
    // is answered with nothing (the host gets no result).
    virtual HostValue Invoke(std::string_view method, const HostArgs& args) = 0;

private:
    const std::string interfaceName_;
};

} // namespace engine
