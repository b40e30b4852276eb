#pragma once
// Predicates that tell whether a collider carries a component (or interface) T,
// on its own object or on it and its descendants.

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace sandbox {

// Fills `found` and returns true when the collider carries a T. A plain
// function pointer so that passing one allocates nothing.
template <typename T> using HasComponent = bool (*)(engine::Collider& collider, T*& found);

class CheckForComponentShortCuts {
public:
    template <typename T> static bool HasComponent(engine::Collider& collider, T*& found) {
        found = collider.sceneObject().GetComponent<T>();
        return found != nullptr;
    }
    template <typename T>
    static bool HasComponentInChildren(engine::Collider& collider, T*& found) {
        found = collider.sceneObject().GetComponentInChildren<T>();
        return found != nullptr;
    }
};

} // namespace sandbox
