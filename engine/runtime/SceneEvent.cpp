#include "engine/runtime/SceneEvent.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

void detail::InvokeBound(const BoundListener& listener, const std::vector<Value>& arguments) {
    SceneObject* target = listener.target.get();
    if (!target) {
        Log::Warning("scene event: the target of " + listener.component + "." + listener.method +
                     " is gone");
        return;
    }
    Component* component = target->GetComponent(listener.component);
    const MethodInfo* method = nullptr;
    if (component) {
        method = component->GetType().FindMethod(listener.method, arguments.size());
        if (!method && !arguments.empty()) {
            method = component->GetType().FindMethod(listener.method, 0);
        }
    }
    if (!method) {
        Log::Error("scene event: \"" + target->name() + "\" has no " + listener.component + "." +
                   listener.method);
        return;
    }
    const std::span<const Value> passed(arguments.data(), method->arity);
    Scene::Call(*component, listener.method.c_str(), [&] { method->invoke(*component, passed); });
}

void detail::ReadBoundListeners(const nlohmann::json& json, std::vector<BoundListener>& listeners,
                                ReadContext& context) {
    if (!json.is_object() || !json.contains("listeners") || !json["listeners"].is_array()) {
        context.Error("expected {\"listeners\": [...]}");
        return;
    }
    const nlohmann::json& list = json["listeners"];
    listeners.assign(list.size(), BoundListener());
    ReadContext::Scope listenersScope(context, "listeners");
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope scope(context, i);
        const nlohmann::json& entry = list[i];
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("component") ||
            !entry.contains("method") || !entry["component"].is_string() ||
            !entry["method"].is_string()) {
            context.Error("expected {\"target\": {\"ref\": id}, \"component\": type name, "
                          "\"method\": name}");
            continue;
        }
        BoundListener& listener = listeners[i];
        listener.component = entry["component"].get<std::string>();
        listener.method = entry["method"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(listener.component);
        if (!type) {
            ReadContext::Scope componentScope(context, "component");
            context.Error("unknown component type \"" + listener.component + "\"");
            continue;
        }
        ReadContext::Scope targetScope(context, "target");
        context.ReadReference(entry["target"], nullptr, [&listener](Object* target) {
            listener.target = Ref<SceneObject>(dynamic_cast<SceneObject*>(target));
            return !target || static_cast<bool>(listener.target);
        });
    }
}

nlohmann::json detail::WriteBoundListeners(const std::vector<BoundListener>& listeners,
                                           WriteContext& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const BoundListener& listener : listeners) {
        list.push_back({{"target", context.WriteReference(listener.target.get())},
                        {"component", listener.component},
                        {"method", listener.method}});
    }
    return {{"listeners", list}};
}

} // namespace engine
