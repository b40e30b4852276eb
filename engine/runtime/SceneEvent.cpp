/*
 * Runs the listeners that scene data binds to an event, and converts those bindings from and to
 * JSON. Reading checks the shape, component type and property name of each entry and leaves the
 * target to a reference callback. Invoking finds the component and member by name each time, then
 * writes a property or calls a method with either the binding's own constants or the event's
 * values. A binding that cannot be carried out is logged and skipped, so the remaining ones still
 * run.
 */
#include "engine/runtime/SceneEvent.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr const char* kListenerShape =
    "expected {\"target\": {\"ref\": id}, \"component\": type name, \"method\" or "
    "\"property\": name[, \"args\": [...]]}";

std::string MemberName(const BoundListener& listener) {
    return listener.component + "." +
           (listener.method.empty() ? listener.property : listener.method);
}

// Looks first for a method that takes as many values as are passed. An event that passes one value
// can therefore also call a method without parameters.
const MethodInfo* FindBoundMethod(const Component& component, const BoundListener& listener,
                                  std::size_t passed) {
    const MethodInfo* method = component.GetType().FindMethod(listener.method, passed);
    // Constants written in the binding rule out this fallback: they are meant for the method, so a
    // wrong count is reported instead of dropping them.
    if (!method && passed > 0 && !listener.arguments) {
        method = component.GetType().FindMethod(listener.method, 0);
    }
    return method;
}

void WriteProperty(Component& component, const BoundListener& listener,
                   const std::vector<Value>& passed) {
    // A field without a setter is read-only and is reported like an unknown one.
    const FieldInfo* field = component.GetType().FindField(listener.property);
    if (!field || !field->set) {
        Log::Error("scene event: " + listener.component + " has no writable member \"" +
                   listener.property + "\"");
        return;
    }
    // A property takes a single value. With constants it is the first; otherwise listener.argument
    // picks one of the event's values, so 1 writes the second. An empty constant list fails the
    // range check below.
    const std::size_t index = listener.arguments ? 0 : listener.argument;
    if (index >= passed.size()) {
        Log::Error("scene event: no value to write to " + MemberName(listener));
        return;
    }
    Scene::Call(component, listener.property.c_str(),
                [&] { field->set(component, passed[index]); });
}

void CallMethod(Component& component, const BoundListener& listener,
                const std::vector<Value>& passed) {
    const MethodInfo* method = FindBoundMethod(component, listener, passed.size());
    if (!method) {
        Log::Error("scene event: \"" + component.name() + "\" has no " + MemberName(listener) +
                   " taking " + std::to_string(passed.size()) + " argument(s)");
        return;
    }
    // The span is cut to the method's arity, not to the number of values passed: after the
    // fallback, two passed values become an empty span.
    const std::span<const Value> arguments(passed.data(), method->arity);
    Scene::Call(component, listener.method.c_str(), [&] { method->invoke(component, arguments); });
}

// A constant of a binding: numbers, booleans, text, null, arrays of 2 to 4
// numbers (vectors; four also serve quaternions and colours), {"euler": [x, y, z]}
// and references.
void ReadConstant(const nlohmann::json& json, Value& value, ReadContext& context) {
    if (json.is_null()) {
        value = Value();
    } else if (json.is_boolean()) {
        // Integers are tested before numbers in general because is_number also accepts them: 3 is
        // kept as an int64, 3.0 as a double.
        value = json.get<bool>();
    } else if (json.is_number_integer()) {
        value = json.get<std::int64_t>();
    } else if (json.is_number()) {
        value = json.get<double>();
    } else if (json.is_string()) {
        value = json.get<std::string>();
    } else if (json.is_array() && json.size() == 2) {
        Vector2 v;
        JsonCodec<Vector2>::Read(json, v, context);
        value = v;
    } else if (json.is_array() && json.size() == 3) {
        Vector3 v;
        JsonCodec<Vector3>::Read(json, v, context);
        value = v;
    } else if (json.is_array() && json.size() == 4) {
        Vector4 v;
        JsonCodec<Vector4>::Read(json, v, context);
        value = v;
    } else if (json.is_object() && json.contains("euler")) {
        Quaternion q;
        JsonCodec<Quaternion>::Read(json, q, context);
        value = q;
    } else if (json.is_object() && (json.contains("ref") || json.contains("asset"))) {
        // The callback writes through this address, so the Value must stay where it is until the
        // reference has been resolved. Objects of any type are accepted here, and a null target
        // stores an empty value.
        Value* slot = &value;
        context.ReadReference(json, nullptr, [slot](Object* target) {
            *slot = target ? Value(Ref<Object>(target)) : Value();
            return true;
        });
    } else {
        context.Error("expected a number, boolean, text, null, vector or reference");
    }
}

nlohmann::json WriteConstant(const Value& value, WriteContext& context) {
    // Visits the held type and chooses the JSON form that ReadConstant takes back: an empty value
    // becomes null, plain values are stored directly, and the remaining types go through their
    // codecs.
    return std::visit(
        [&context](const auto& held) -> nlohmann::json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, Ref<Object>>) {
                return context.WriteReference(held.get());
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t> ||
                                 std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
                return held;
            } else {
                return JsonCodec<T>::Write(held, context);
            }
        },
        value);
}

void ReadArguments(const nlohmann::json& entry, BoundListener& listener, ReadContext& context) {
    // Leaving out "args" differs from an empty array: without it the event's own values are passed
    // on, while [] passes none.
    if (!entry.contains("args")) {
        return;
    }
    ReadContext::Scope scope(context, "args");
    const nlohmann::json& args = entry["args"];
    if (!args.is_array()) {
        context.Error("expected an array of constants");
        return;
    }
    // Sized before reading: reference fix-ups keep element addresses.
    listener.arguments.emplace(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        ReadContext::Scope element(context, i);
        ReadConstant(args[i], (*listener.arguments)[i], context);
    }
}

bool ReadTargetMember(const nlohmann::json& entry, BoundListener& listener, ReadContext& context) {
    // A key with a value that is not a string counts as absent. The test below compares the two
    // flags, so it rejects an entry with both a method and a property as well as one with neither.
    const bool hasMethod = entry.contains("method") && entry["method"].is_string();
    const bool hasProperty = entry.contains("property") && entry["property"].is_string();
    if (!entry.contains("target") || !entry.contains("component") ||
        !entry["component"].is_string() || hasMethod == hasProperty) {
        context.Error(kListenerShape);
        return false;
    }
    listener.component = entry["component"].get<std::string>();
    (hasMethod ? listener.method : listener.property) =
        entry[hasMethod ? "method" : "property"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(listener.component);
    if (!type) {
        ReadContext::Scope componentScope(context, "component");
        context.Error("unknown component type \"" + listener.component + "\"");
        return false;
    }
    // Only a property name is checked while reading. A method is matched when the event fires,
    // since the match depends on how many values are passed.
    if (hasProperty && !type->FindField(listener.property)) {
        ReadContext::Scope propertyScope(context, "property");
        context.Error("unknown member \"" + listener.property + "\" of " + listener.component);
        return false;
    }
    return true;
}

} // namespace

void SceneEventBase::SetObserver(Observer observer) {
    observer_ = std::move(observer);
}

void SceneEventBase::InvokeBound(const std::vector<Value>& arguments) const {
    if (bound_.empty()) {
        return;
    }
    // Iterates over a copy because a listener can run code that changes bound_. Changes made
    // during the loop take effect from the next invocation, and the constants of the running
    // listener stay alive for its whole call.
    const std::vector<BoundListener> bound = bound_;
    for (const BoundListener& listener : bound) {
        detail::InvokeBound(listener, arguments);
    }
}

void detail::InvokeBound(const BoundListener& listener, const std::vector<Value>& arguments) {
    SceneObject* target = listener.target.get();
    if (!target) {
        Log::Warning("scene event: the target of " + MemberName(listener) + " is gone");
        return;
    }
    // Looked up on every invocation instead of being stored, so the binding follows the object's
    // present components.
    Component* component = target->GetComponent(listener.component);
    if (!component) {
        Log::Error("scene event: \"" + target->name() + "\" has no " + listener.component);
        return;
    }
    // Constants replace the event's values as a whole; the two are never mixed.
    const std::vector<Value>& passed = listener.arguments ? *listener.arguments : arguments;
    // An empty method name marks a property binding.
    if (listener.method.empty()) {
        WriteProperty(*component, listener, passed);
    } else {
        CallMethod(*component, listener, passed);
    }
}

void detail::ReadBoundListeners(const nlohmann::json& json, std::vector<BoundListener>& listeners,
                                ReadContext& context) {
    if (!json.is_object() || !json.contains("listeners") || !json["listeners"].is_array()) {
        context.Error("expected {\"listeners\": [...]}");
        return;
    }
    const nlohmann::json& list = json["listeners"];
    // Sized once up front because the target callbacks below hold the addresses of elements. The
    // vector must not grow or move its elements until those references are resolved.
    listeners.assign(list.size(), BoundListener());
    ReadContext::Scope listenersScope(context, "listeners");
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope scope(context, i);
        const nlohmann::json& entry = list[i];
        BoundListener& listener = listeners[i];
        if (!entry.is_object()) {
            context.Error(kListenerShape);
            continue;
        }
        if (!ReadTargetMember(entry, listener, context)) {
            // The rejected entry keeps its slot with no target set, so the indices still match the
            // JSON list.
            continue;
        }
        ReadArguments(entry, listener, context);
        if (entry.contains("argument")) {
            ReadContext::Scope argumentScope(context, "argument");
            JsonCodec<std::size_t>::Read(entry["argument"], listener.argument, context);
        }
        ReadContext::Scope targetScope(context, "target");
        context.ReadReference(entry["target"], nullptr, [&listener](Object* target) {
            listener.target = Ref<SceneObject>(dynamic_cast<SceneObject*>(target));
            // A null target is accepted, but an object that is not a SceneObject makes the
            // callback return false.
            return !target || static_cast<bool>(listener.target);
        });
    }
}

nlohmann::json detail::WriteBoundListeners(const std::vector<BoundListener>& listeners,
                                           WriteContext& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const BoundListener& listener : listeners) {
        nlohmann::json entry = {{"target", context.WriteReference(listener.target.get())},
                                {"component", listener.component}};
        if (listener.method.empty()) {
            entry["property"] = listener.property;
        } else {
            entry["method"] = listener.method;
        }
        // Zero is left out, so a new BoundListener has to start at 0 for a binding to survive
        // writing and reading.
        if (listener.argument != 0) {
            entry["argument"] = listener.argument;
        }
        // Tests for presence, not for content: an empty list is still written as [], which keeps
        // it distinct from a binding without constants.
        if (listener.arguments) {
            nlohmann::json args = nlohmann::json::array();
            for (const Value& value : *listener.arguments) {
                args.push_back(WriteConstant(value, context));
            }
            entry["args"] = args;
        }
        list.push_back(entry);
    }
    // The inner braces form a key and value pair, which makes this an object; with a single pair
    // of braces it would become a two-element array.
    return {{"listeners", list}};
}

} // namespace engine
