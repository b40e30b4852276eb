#pragma once
// Delivery of one event to the handlers of an object, or of the nearest
// object above it that has any.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::ExecuteEvents {

// The live components of `object` implementing H.
template <typename H> std::vector<H*> Handlers(const SceneObject& object) {
    std::vector<H*> found;
    if (!object.activeInHierarchy()) {
        return found;
    }
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled()) {
            if (auto* handler = dynamic_cast<H*>(component.get())) {
                found.push_back(handler);
            }
        }
    }
    return found;
}

template <typename H> bool CanHandle(const SceneObject& object) {
    return !Handlers<H>(object).empty();
}

// The nearest object from `start` upwards with a handler of H, or nullptr.
template <typename H> SceneObject* GetEventHandler(SceneObject* start) {
    for (SceneObject* at = start; at;
         at = at->transform().parent() ? &at->transform().parent()->sceneObject() : nullptr) {
        if (CanHandle<H>(*at)) {
            return at;
        }
    }
    return nullptr;
}

// Calls `call` on every handler of H on `object`; a handler that throws is
// logged and the others still run. True when there was a handler.
template <typename H, typename F> bool Execute(SceneObject* object, F&& call) {
    if (!object) {
        return false;
    }
    const std::vector<H*> handlers = Handlers<H>(*object);
    for (H* handler : handlers) {
        auto& component = dynamic_cast<Component&>(*handler);
        Scene::Call(component, "pointer event", [&] { call(*handler); });
    }
    return !handlers.empty();
}

// Execute on the nearest handling object from `start` upwards; returns it.
template <typename H, typename F> SceneObject* ExecuteHierarchy(SceneObject* start, F&& call) {
    SceneObject* target = GetEventHandler<H>(start);
    Execute<H>(target, call);
    return target;
}

} // namespace engine::ExecuteEvents
