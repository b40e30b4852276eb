#pragma once
// A serialisable multicast event with 0..4 arguments. Listeners are either
// bound in scene files (target object + component type + method or property,
// found through reflection when the event is raised) or added at run time; all
// are called in order, bound listeners first. A bound listener whose target is
// gone, or that names an unknown component, method or member, is logged and
// skipped. A run-time listener added with an owner is dropped once the owner
// is destroyed.
//
// File form: {"listeners": [{"target": {"ref": "7"}, "component": "ObjectController",
//                            "method": "Delete"},
//                           {"target": {"ref": "7"}, "component": "StateController",
//                            "property": "ActiveState", "args": ["Run"]}]}
// A bound method takes the event's arguments, or none; with "args" it takes
// those constants instead. A bound property is written with the first
// constant, or else with the event's argument number "argument" (default 0).

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/SceneObject.h"

namespace engine {

struct BoundListener {
    BoundListener() = default;
    // A method called with the event's arguments.
    BoundListener(Ref<SceneObject> target_, std::string component_, std::string method_)
        : target(std::move(target_)), component(std::move(component_)), method(std::move(method_)) {
    }

    Ref<SceneObject> target;
    std::string component;
    std::string method;   // the method called, or empty when a property is written
    std::string property; // the stored field or writable property written
    std::optional<std::vector<Value>> arguments; // constants passed instead of the event's
    std::size_t argument = 0; // which of the event's arguments a property is written with
};

// Every SceneEvent derives from this tag, so that classes derived from a
// SceneEvent keep the file codec.
class SceneEventBase {
public:
    // Sees every invocation (the event's address and its value arguments)
    // before any listener runs; one process-wide observer, empty by default.
    using Observer = std::function<void(const SceneEventBase& event, std::span<const Value> args)>;
    static void SetObserver(Observer observer);
    static bool observed() { return static_cast<bool>(observer_); }

    void AddBoundListener(BoundListener listener) { bound_.push_back(std::move(listener)); }
    const std::vector<BoundListener>& boundListeners() const { return bound_; }
    std::vector<BoundListener>& boundListeners() { return bound_; }

protected:
    void Notify(std::span<const Value> args) const { observer_(*this, args); }
    void InvokeBound(const std::vector<Value>& arguments) const;

private:
    static inline Observer observer_;
    std::vector<BoundListener> bound_;
};

namespace detail {
// Arguments that bound listeners receive; events with others bind methods
// without arguments.
template <typename T>
concept ValueArgument = IsValueType<T>;

// Invokes one bound listener with already-converted arguments.
void InvokeBound(const BoundListener& listener, const std::vector<Value>& arguments);
} // namespace detail

template <typename... Args> class SceneEvent : public SceneEventBase {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a key for RemoveListener.
    int AddListener(Listener listener) {
        runtime_.push_back(Entry{nextKey_, std::move(listener), nullptr});
        return nextKey_++;
    }
    // A listener that lives as long as `owner`: skipped and dropped once it is destroyed.
    int AddListener(const Object& owner, Listener listener) {
        runtime_.push_back(Entry{nextKey_, std::move(listener), owner.liveness()});
        return nextKey_++;
    }
    void RemoveListener(int key) {
        std::erase_if(runtime_, [key](const Entry& entry) { return entry.key == key; });
    }
    void RemoveAllListeners() { runtime_.clear(); }
    std::size_t listenerCount() const { return runtime_.size() + boundListeners().size(); }

    void Invoke(Args... args) {
        std::vector<Value> arguments;
        if constexpr ((detail::ValueArgument<std::decay_t<Args>> && ...)) {
            if (observed() || !boundListeners().empty()) {
                (arguments.push_back(MakeValue(args)), ...);
            }
        }
        if (observed()) {
            Notify(arguments);
        }
        InvokeBound(arguments);
        std::erase_if(runtime_, [](const Entry& entry) { return entry.OwnerGone(); });
        const std::vector<Entry> runtime = runtime_;
        for (const Entry& entry : runtime) {
            if (!entry.OwnerGone()) {
                entry.listener(args...);
            }
        }
    }

private:
    struct Entry {
        int key;
        Listener listener;
        std::shared_ptr<detail::Liveness> owner; // null: no owner
        bool OwnerGone() const { return owner && !owner->target; }
    };
    std::vector<Entry> runtime_;
    int nextKey_ = 1;
};

namespace detail {
void ReadBoundListeners(const nlohmann::json& json, std::vector<BoundListener>& listeners,
                        ReadContext& context);
nlohmann::json WriteBoundListeners(const std::vector<BoundListener>& listeners,
                                   WriteContext& context);
} // namespace detail

template <typename E> struct JsonCodec<E, std::enable_if_t<std::is_base_of_v<SceneEventBase, E>>> {
    static void Read(const nlohmann::json& json, E& event, ReadContext& context) {
        detail::ReadBoundListeners(json, event.boundListeners(), context);
    }
    static nlohmann::json Write(const E& event, WriteContext& context) {
        return detail::WriteBoundListeners(event.boundListeners(), context);
    }
};

} // namespace engine
