#pragma once
// Component lookups for the interface's per-frame paths. They compare
// registered types instead of casting: the frame asks many objects for
// components they mostly lack, and a failed cast costs far more.

#include "engine/scene/SceneObject.h"

namespace engine {

// The first component of type T (or derived from it) on `object`, or nullptr.
template <typename T> T* FindUiComponent(const SceneObject& object) {
    const TypeInfo& wanted = T::StaticType();
    for (const auto& component : object.components()) {
        if (component->GetType().IsA(wanted)) {
            return static_cast<T*>(component.get());
        }
    }
    return nullptr;
}

} // namespace engine
