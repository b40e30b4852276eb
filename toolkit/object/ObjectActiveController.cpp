/*
 * Passes reads and writes of a reflected property straight to the object's own active flag, with
 * no state kept in the component.
 */
#include "toolkit/object/ObjectActiveController.h"

#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& ObjectActiveController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectActiveController, Behaviour>(
            "ObjectActiveController", [](engine::TypeBuilder<ObjectActiveController>& t) {
                t.Property("Active", &ObjectActiveController::Active,
                           &ObjectActiveController::SetActive);
            });
    return type;
}

bool ObjectActiveController::Active() const {
    return sceneObject().activeSelf();
}

void ObjectActiveController::SetActive(bool value) {
    // The comparison uses the object's present flag, not a remembered value, so a switch made
    // elsewhere is taken into account.
    if (value != sceneObject().activeSelf()) {
        sceneObject().SetActive(value);
    }
}

} // namespace toolkit
