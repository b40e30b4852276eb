#pragma once
// A serialisable multicast event with 0..4 arguments. Listeners are either
// bound in scene files (target object + component type + method name, found
// through reflection when the event is raised) or added at run time; all are
// called in order, bound listeners first. A bound listener whose target is
// gone, or that names an unknown component or method, is logged and skipped.
//
// File form: {"listeners": [{"target": {"ref": "7"}, "component": "ObjectController",
//                            "method": "Delete"}]}
// A bound method takes the event's arguments, or none.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/SceneObject.h"

namespace engine {

struct BoundListener {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
};

namespace detail {
// Arguments that bound listeners receive; events with others bind methods
// without arguments.
template <typename T>
concept ValueArgument = IsValueType<T>;

// Invokes one bound listener with already-converted arguments.
void InvokeBound(const BoundListener& listener, const std::vector<Value>& arguments);
} // namespace detail

template <typename... Args> class SceneEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a key for RemoveListener.
    int AddListener(Listener listener) {
        runtime_.push_back(Entry{nextKey_, std::move(listener)});
        return nextKey_++;
    }
    void RemoveListener(int key) {
        std::erase_if(runtime_, [key](const Entry& entry) { return entry.key == key; });
    }
    void RemoveAllListeners() { runtime_.clear(); }
    void AddBoundListener(BoundListener listener) { bound_.push_back(std::move(listener)); }
    const std::vector<BoundListener>& boundListeners() const { return bound_; }
    std::vector<BoundListener>& boundListeners() { return bound_; }
    std::size_t listenerCount() const { return runtime_.size() + bound_.size(); }

    void Invoke(Args... args) {
        if (!bound_.empty()) {
            std::vector<Value> arguments;
            if constexpr ((detail::ValueArgument<std::decay_t<Args>> && ...)) {
                (arguments.push_back(MakeValue(args)), ...);
            }
            const std::vector<BoundListener> bound = bound_;
            for (const BoundListener& listener : bound) {
                detail::InvokeBound(listener, arguments);
            }
        }
        const std::vector<Entry> runtime = runtime_;
        for (const Entry& entry : runtime) {
            entry.listener(args...);
        }
    }

private:
    struct Entry {
        int key;
        Listener listener;
    };
    std::vector<BoundListener> bound_;
    std::vector<Entry> runtime_;
    int nextKey_ = 1;
};

namespace detail {
void ReadBoundListeners(const nlohmann::json& json, std::vector<BoundListener>& listeners,
                        ReadContext& context);
nlohmann::json WriteBoundListeners(const std::vector<BoundListener>& listeners,
                                   WriteContext& context);
} // namespace detail

template <typename... Args> struct JsonCodec<SceneEvent<Args...>> {
    static void Read(const nlohmann::json& json, SceneEvent<Args...>& event, ReadContext& context) {
        detail::ReadBoundListeners(json, event.boundListeners(), context);
    }
    static nlohmann::json Write(const SceneEvent<Args...>& event, WriteContext& context) {
        return detail::WriteBoundListeners(event.boundListeners(), context);
    }
};

} // namespace engine
