/*
 * Turns each host call into a HostCall stamped with the game time; Record stores it along with any
 * new proxies and then asks Respond for the answer. Statics set by a test win over the built-in
 * device, which draws ids for the activity and its services from the same counter as NewObject.
 * One non-recursive mutex guards the state, so it is dropped before any step that locks again or
 * runs a callback.
 */
#include "engine/platform/host/RecordingHost.h"

#include <algorithm>
#include <iterator>

#include "engine/platform/host/HostActivity.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {
double GameTime() {
    World* world = World::CurrentOrNull();
    return world ? static_cast<double>(world->time().time) : 0.0;
}
} // namespace

HostObjectId RecordingHost::NewObject(const std::string& className, const HostArgs& args) {
    HostObjectId id = 0;
    {
        // Held only to take the id: Record locks the same mutex, and holding it across that call
        // would deadlock.
        std::lock_guard lock(mutex_);
        id = nextId_++;
    }
    Record({HostCallKind::NewObject, GameTime(), id, className, std::string(kConstructor), args});
    return id;
}

HostValue RecordingHost::Call(HostObjectId object, const std::string& className,
                              const std::string& method, const HostArgs& args) {
    return Record({HostCallKind::Call, GameTime(), object, className, method, args});
}

HostValue RecordingHost::CallStatic(const std::string& className, const std::string& method,
                                    const HostArgs& args) {
    return Record({HostCallKind::CallStatic, GameTime(), 0, className, method, args});
}

HostValue RecordingHost::GetStatic(const std::string& className, const std::string& field) {
    return Record({HostCallKind::GetStatic, GameTime(), 0, className, field, {}});
}

std::vector<HostCall> RecordingHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<HostCall> RecordingHost::CallsTo(std::string_view method) const {
    std::vector<HostCall> matching;
    std::lock_guard lock(mutex_);
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(matching),
                 [&](const HostCall& call) { return call.method == method; });
    return matching;
}

std::vector<std::shared_ptr<JavaProxy>> RecordingHost::proxies() const {
    std::lock_guard lock(mutex_);
    return proxies_;
}

bool RecordingHost::Fire(std::string_view method, const HostArgs& args) {
    std::shared_ptr<JavaProxy> proxy;
    {
        std::lock_guard lock(mutex_);
        if (proxies_.empty()) {
            return false;
        }
        // The copied pointer keeps the proxy alive after the lock is gone.
        proxy = proxies_.back();
    }
    // Outside the lock: the callback may call back into the host.
    proxy->Invoke(method, args);
    return true;
}

void RecordingHost::SetStatic(const std::string& className, const std::string& field,
                              HostValue value) {
    std::lock_guard lock(mutex_);
    statics_[{className, field}] = std::move(value);
}

HostValue RecordingHost::Respond(const HostCall& call) {
    // Looked up before the device, so a test can replace even the current activity with SetStatic.
    if (call.kind == HostCallKind::GetStatic) {
        std::lock_guard lock(mutex_);
        if (const auto it = statics_.find({call.className, call.method}); it != statics_.end()) {
            return it->second;
        }
    }
    return RespondAsDevice(call);
}

HostValue RecordingHost::RespondAsDevice(const HostCall& call) {
    std::lock_guard lock(mutex_);
    if (call.kind == HostCallKind::GetStatic && call.className == host_activity::kPlayerClass &&
        call.method == host_activity::kCurrentActivity) {
        // Created on the first read and kept, so later reads answer the same object.
        if (activity_ == 0) {
            activity_ = nextId_++;
        }
        return HostObjectRef{activity_};
    }
    // Stays null unless the call has exactly one argument and it is a string; only then can it
    // name a service.
    const auto* service = call.args.size() == 1 ? std::get_if<std::string>(&call.args[0]) : nullptr;
    if (call.kind == HostCallKind::Call && activity_ != 0 && call.object == activity_ &&
        call.method == host_activity::kGetSystemService && service) {
        // The counter moves on only when the name is new. If the activity got id 1, the first
        // service gets 2, a repeat of its name answers 2 again, and the next new name gets 3.
        const auto [it, added] = services_.try_emplace(*service, nextId_);
        if (added) {
            ++nextId_;
        }
        return HostObjectRef{it->second};
    }
    return {};
}

HostValue RecordingHost::Record(HostCall call) {
    {
        // Ends before Respond, which takes the lock itself. The call is therefore already listed
        // when an override of Respond looks at calls().
        std::lock_guard lock(mutex_);
        AddNewProxies(call.args, proxies_);
        calls_.push_back(call);
    }
    return Respond(call);
}

} // namespace engine
