#pragma once
// A host that records every call with the game time it was made at and keeps
// every proxy it is handed, so that tests can check what the game asked for
// and play the host's side: Fire invokes a callback from whichever thread the
// test calls it on. It answers statics set with SetStatic, and plays the
// device (HostActivity.h): the player class's current activity is an object
// of its own, whose getSystemService(name) answers one object per service
// name; calls on those are recorded and answer nothing. Nothing else is
// answered.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/host/HostBackend.h"
#include "engine/platform/host/JavaProxy.h"

namespace engine {

enum class HostCallKind { NewObject, Call, CallStatic, GetStatic };

struct HostCall {
    HostCallKind kind = HostCallKind::Call;
    double time = 0.0;       // seconds of game time (Time::time) when made; 0 outside a world
    HostObjectId object = 0; // 0 for static calls
    std::string className;
    std::string method; // "<init>" for NewObject, the field's name for GetStatic
    HostArgs args;
};

class RecordingHost : public HostBackend {
public:
    static constexpr std::string_view kConstructor = "<init>";

    HostObjectId NewObject(const std::string& className, const HostArgs& args) override;
    HostValue Call(HostObjectId object, const std::string& className, const std::string& method,
                   const HostArgs& args) override;
    HostValue CallStatic(const std::string& className, const std::string& method,
                         const HostArgs& args) override;
    HostValue GetStatic(const std::string& className, const std::string& field) override;
    void Release(HostObjectId) override {}

    // Every call so far, oldest first; and those of one method name.
    std::vector<HostCall> calls() const;
    std::vector<HostCall> CallsTo(std::string_view method) const;
    // Every proxy handed over in any call, oldest first, each once.
    std::vector<std::shared_ptr<JavaProxy>> proxies() const;
    // Invokes `method` on the proxy handed over last; any thread. False when
    // no proxy was handed over.
    bool Fire(std::string_view method, const HostArgs& args = {});
    // What GetStatic answers for `field` of `className`.
    void SetStatic(const std::string& className, const std::string& field, HostValue value);

protected:
    // The host's answer to a call, once recorded; main thread.
    virtual HostValue Respond(const HostCall& call);

private:
    HostValue Record(HostCall call);
    // The device's answers; empty when `call` is not one of its calls.
    HostValue RespondAsDevice(const HostCall& call);

    mutable std::mutex mutex_; // guards everything below; tests read from any thread
    std::vector<HostCall> calls_;
    std::vector<std::shared_ptr<JavaProxy>> proxies_;
    std::map<std::pair<std::string, std::string>, HostValue> statics_;
    HostObjectId nextId_ = 1;
    HostObjectId activity_ = 0;                    // made on the first read of the activity
    std::map<std::string, HostObjectId> services_; // by service name
};

} // namespace engine
