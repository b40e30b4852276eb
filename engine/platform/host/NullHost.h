#pragma once
// No host: every call has no effect and answers nothing; no callback arrives.

#include "engine/platform/host/HostBackend.h"

namespace engine {

class NullHost final : public HostBackend {
public:
    HostObjectId NewObject(const std::string&, const HostArgs&) override { return 0; }
    HostValue Call(HostObjectId, const std::string&, const std::string&, const HostArgs&) override {
        return {};
    }
    HostValue CallStatic(const std::string&, const std::string&, const HostArgs&) override {
        return {};
    }
    HostValue GetStatic(const std::string&, const std::string&) override { return {}; }
    void Release(HostObjectId) override {}
};

} // namespace engine
