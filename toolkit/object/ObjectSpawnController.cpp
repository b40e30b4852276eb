/*
 * Wraps the engine's Instantiate in a method registered under its name, passing this object's
 * transform as the parent; the method returns nothing, so its caller gets no reference to the
 * copy.
 */
#include "toolkit/object/ObjectSpawnController.h"

namespace toolkit {

const engine::TypeInfo& ObjectSpawnController::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectSpawnController, Behaviour>(
        "ObjectSpawnController", [](engine::TypeBuilder<ObjectSpawnController>& t) {
            t.Method("Instantiate", &ObjectSpawnController::Instantiate);
        });
    return type;
}

void ObjectSpawnController::Instantiate(engine::Ref<engine::Template> original) {
    if (const engine::Template* source = original.get()) {
        engine::Instantiate(*source, &transform());
    }
}

} // namespace toolkit
