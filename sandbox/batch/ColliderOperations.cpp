/*
 * Applies one change to the colliders found in the component's hierarchy, and registers the three
 * operations by name with the engine's type system. No list is kept: each call searches the
 * hierarchy again, so colliders added since the last call are included.
 */
#include "sandbox/batch/ColliderOperations.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace sandbox {

const engine::TypeInfo& ColliderOperations::StaticType() {
    using C = ColliderOperations;
    static const engine::TypeInfo& type =
        engine::DefineComponent<C, Behaviour>("ColliderOperations", [](engine::TypeBuilder<C>& t) {
            t.Method("EnableColliders", &C::EnableColliders)
                .Method("DisableColliders", &C::DisableColliders)
                .Method("DestroyColliders", &C::DestroyColliders);
        });
    return type;
}

void ColliderOperations::EnableColliders() {
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>()) {
        collider->SetEnabled(true);
    }
}

void ColliderOperations::DisableColliders() {
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>()) {
        collider->SetEnabled(false);
    }
}

void ColliderOperations::DestroyColliders() {
    // The search runs once, before the first collider is destroyed; the loop then walks that
    // result.
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>()) {
        engine::DestroyImmediate(*collider);
    }
}

} // namespace sandbox
