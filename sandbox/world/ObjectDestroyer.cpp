/*
 * Links a spawned object to the registry that owns it. Initialize must store the registry before
 * DestroyObject is called, since removal is handed to it.
 */
#include "sandbox/world/ObjectDestroyer.h"

#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/Unit.h"

namespace sandbox {

const engine::TypeInfo& ObjectDestroyer::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectDestroyer, Behaviour>(
        "ObjectDestroyer", [](engine::TypeBuilder<ObjectDestroyer>& t) {
            // The id is exposed read-only; the registry assigns it through SetID.
            t.Property("id", &ObjectDestroyer::GetID)
                .Method("DestroyObject", &ObjectDestroyer::DestroyObject);
        });
    return type;
}

void ObjectDestroyer::Initialize(SceneObjects& sceneObjects) {
    _sceneObjects = &sceneObjects;
}

void ObjectDestroyer::DestroyObject() {
    if (!_sceneObjects) {
        throw std::logic_error("ObjectDestroyer on \"" + name() + "\" has no registry");
    }
    _sceneObjects->DeleteObject(*this);
}

void ObjectDestroyer::SetID(int id) {
    if (id >= 0) {
        _idObject = id;
    }
}

// A prop's result is null, so the pointer alone can't show that the search was done. The flag
// records it and spares a prop a new search at every call.
Unit* ObjectDestroyer::unit() {
    if (!unitLookedUp_ || unit_.IsDestroyed()) {
        unit_ = sceneObject().GetComponentInChildren<Unit>(true);
        unitLookedUp_ = true;
    }
    return unit_.get();
}

} // namespace sandbox
