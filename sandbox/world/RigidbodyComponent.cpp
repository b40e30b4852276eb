/*
 * Base component that fetches its own object's Rigidbody once, in Awake, for derived classes; its
 * type is registered with a null factory.
 */
#include "sandbox/world/RigidbodyComponent.h"

#include "engine/scene/SceneObject.h"

namespace sandbox {

const engine::TypeInfo& RigidbodyComponent::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<RigidbodyComponent, Behaviour>(
        "RigidbodyComponent",
        [](engine::TypeBuilder<RigidbodyComponent>& t) { t.Factory(nullptr); });
    return type;
}

void RigidbodyComponent::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
}

} // namespace sandbox
