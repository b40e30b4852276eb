/*
 * Sorts a destroy request by the run-time type of its target and hands it to the engine's Destroy.
 */
#include "toolkit/object/ObjectDestroyController.h"

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& ObjectDestroyController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectDestroyController, Behaviour>(
            "ObjectDestroyController", [](engine::TypeBuilder<ObjectDestroyController>& t) {
                t.Method("Destroy", &ObjectDestroyController::Destroy)
                    .Method("DestroyChildren", &ObjectDestroyController::DestroyChildren);
            });
    return type;
}

void ObjectDestroyController::Destroy(engine::Ref<engine::Object> object) {
    engine::Object* target = object.get();
    // dynamic_cast of a null pointer gives null, so an empty reference fails all three tests.
    if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(target)) {
        engine::Destroy(*sceneObject);
    } else if (auto* transform = dynamic_cast<engine::Transform*>(target)) {
        // Tested before the general component case, which would otherwise take the Transform
        // alone.
        engine::Destroy(transform->sceneObject());
    } else if (auto* component = dynamic_cast<engine::Component*>(target)) {
        engine::Destroy(*component);
    }
}

void ObjectDestroyController::DestroyChildren() {
    // Destruction waits for the end of the frame, so the child list stays put.
    for (int i = 0; i < transform().childCount(); ++i) {
        // Counting upwards relies on that delay: if child 0 left at once, the next child would
        // move to index 0 while i went on to 1.
        engine::Destroy(transform().GetChild(i)->sceneObject());
    }
}

} // namespace toolkit
