#pragma once
// What stands behind the bridge: the host application, a recording for tests,
// or nothing. Every call comes from the main thread; a backend reaches our
// side again only through the proxies it was handed.

#include <string>

#include "engine/platform/host/HostValue.h"

namespace engine {

class HostBackend {
public:
    virtual ~HostBackend() = default;

    // Creates an object of `className`; its id, or 0 when the host made none.
    virtual HostObjectId NewObject(const std::string& className, const HostArgs& args) = 0;
    virtual HostValue Call(HostObjectId object, const std::string& className,
                           const std::string& method, const HostArgs& args) = 0;
    virtual HostValue CallStatic(const std::string& className, const std::string& method,
                                 const HostArgs& args) = 0;
    virtual HostValue GetStatic(const std::string& className, const std::string& field) = 0;
    // The game no longer refers to `object` (the host may still hold it).
    virtual void Release(HostObjectId object) = 0;
};

} // namespace engine
