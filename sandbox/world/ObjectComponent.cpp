/*
 * Switches a prop between two sets of body constraints as it is picked up and let go. OnEnable
 * collects both sets, Activate applies the held one and Deactivate the free one. The isMoveing
 * flag they set also decides whether a collision may change the prop's layer.
 */
#include "sandbox/world/ObjectComponent.h"

#include <stdexcept>

#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"

namespace sandbox {

const engine::TypeInfo& ObjectComponent::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectComponent, RigidbodyComponent>(
            "ObjectComponent", [](engine::TypeBuilder<ObjectComponent>& t) {
                t.Field("referenceRB", &ObjectComponent::referenceRB)
                    .Field("passiveContraints", &ObjectComponent::passiveContraints)
                    .Field("activeContraints", &ObjectComponent::activeContraints)
                    .Field("elements", &ObjectComponent::elements)
                    .Field("isMoveing", &ObjectComponent::isMoveing)
                    .Method("Activate", &ObjectComponent::Activate)
                    .Method("Deactivate", &ObjectComponent::Deactivate);
            });
    return type;
}

// Without a body the layer and the flag still change; only the constraints are skipped.
void ObjectComponent::Activate() {
    sceneObject().SetLayer(kHeldLayer);
    if (_rigidbody) {
        _rigidbody->constraints = activeContraints;
    }
    isMoveing = true;
}

void ObjectComponent::Deactivate() {
    if (_rigidbody) {
        _rigidbody->constraints = passiveContraints;
    }
    isMoveing = false;
}

void ObjectComponent::OnEnable() {
    if (!referenceRB) {
        throw std::logic_error("ObjectComponent on \"" + name() + "\" has no referenceRB");
    }
    // This replaces any stored activeContraints, so the held set is edited on the reference body.
    activeContraints = referenceRB->constraints;
    if (_rigidbody) {
        passiveContraints = _rigidbody->constraints;
    }
    referenceRB->sceneObject().SetActive(false);
}

void ObjectComponent::OnCollisionEnter(const engine::Collision& collision) {
    // Deactivate leaves the held layer 0 in place; the prop moves to layer 4 only when it next
    // hits something there.
    if (!isMoveing && collision.gameObject && collision.gameObject->layer() == kSettleLayer) {
        sceneObject().SetLayer(kSettleLayer);
    }
}

} // namespace sandbox
