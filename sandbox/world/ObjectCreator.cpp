/*
 * Spawns a prop by number, enters it in the registry and steers it after the pointer until
 * release. InstantiateInPosition sets currenObject, which Update then reads every frame: while the
 * pointer is held it calls MoveRB, and on release it frees the prop and forgets it.
 */
#include "sandbox/world/ObjectCreator.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/Required.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/TapPoint.h"

namespace sandbox {

const engine::TypeInfo& ObjectCreator::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectCreator, Behaviour>(
        "ObjectCreator", [](engine::TypeBuilder<ObjectCreator>& t) {
            t.Field("mainCamera", &ObjectCreator::mainCamera)
                .Field("objectController", &ObjectCreator::objectController)
                .Field("_sceneObjects", &ObjectCreator::_sceneObjects);
        });
    return type;
}

void ObjectCreator::InstantiateInPosition(engine::Vector3 pos, int numberObject) {
    // Dropping the previous prop first means a failed spawn leaves nothing being placed.
    currenObject.Reset();
    // With three templates the numbers 0 to 2 are valid, and an empty slot is refused like a
    // number out of range. The sign is tested before the cast, which would turn -1 into a huge
    // index.
    if (numberObject < 0 || static_cast<std::size_t>(numberObject) >= objectController.size() ||
        !objectController[static_cast<std::size_t>(numberObject)]) {
        throw std::out_of_range("ObjectCreator on \"" + name() + "\" has no prop template " +
                                std::to_string(numberObject));
    }
    // The z of the given point is dropped: props start at z 0.
    engine::SceneObject& instance =
        engine::Instantiate(*objectController[static_cast<std::size_t>(numberObject)],
                            engine::Vector3(pos.x, pos.y, 0.0f), engine::Quaternion::identity());
    auto* destroyer = instance.GetComponent<ObjectDestroyer>();
    auto* controller = instance.GetComponent<ObjectController>();
    if (!destroyer || !controller) {
        throw std::logic_error(
            "the prop template's root has no ObjectDestroyer or ObjectController");
    }
    SceneObjects& registry = Required(_sceneObjects, *this, "_sceneObjects");
    registry.AddObject(*destroyer);
    currenObject = controller;
    controller->Initialize(registry);
}

void ObjectCreator::Update() {
    // Reads null when no prop is being placed or the prop has been destroyed, so both steps below
    // test it.
    ObjectController* placing = currenObject.get();
    if (engine::Input::GetPrimaryPointer() && placing) {
        placing->MoveRB(PointUnderPointer(Required(mainCamera, *this, "mainCamera")));
    }
    if (engine::Input::GetPrimaryPointerUp()) {
        // The placement ends on every release, also for a prop destroyed meanwhile.
        if (placing) {
            placing->UnFreeze();
        }
        currenObject.Reset();
    }
}

} // namespace sandbox
