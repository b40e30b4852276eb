/*
 * Runs the placement of one character at a time, with currentUnit as the state between calls.
 * InstantiateInPosition builds and registers a character and stores it there; Update then carries
 * it while the pointer is down and lets go on release. Dragging of other bodies is switched off
 * during the carry and back on at its end.
 */
#include "sandbox/world/RagdollCreator.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/Ragdoll.h"
#include "sandbox/world/Required.h"
#include "sandbox/world/SC_DragRigidbody.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/TapPoint.h"
#include "sandbox/world/Unit.h"

namespace sandbox {

const engine::TypeInfo& RagdollCreator::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<RagdollCreator, Behaviour>(
        "RagdollCreator", [](engine::TypeBuilder<RagdollCreator>& t) {
            t.Field("DragRigidbody", &RagdollCreator::DragRigidbody)
                .Field("mainCamera", &RagdollCreator::mainCamera)
                .Field("ragdollController", &RagdollCreator::ragdollController)
                .Field("_sceneObjects", &RagdollCreator::_sceneObjects);
        });
    return type;
}

void RagdollCreator::InstantiateInPosition(engine::Vector3 pos, TypeRagdoll typeRagdoll) {
    // Cleared first, so that if a check below throws, Update does not go on carrying the previous
    // character.
    currentUnit.Reset();
    // A negative value would convert to a huge index, so the single upper bound test refuses it as
    // well.
    const auto index = static_cast<std::size_t>(typeRagdoll);
    if (index >= ragdollController.size() || !ragdollController[index]) {
        throw std::out_of_range("RagdollCreator on \"" + name() + "\" has no template for " +
                                std::string(TypeRagdollName(typeRagdoll)));
    }
    engine::SceneObject& instance =
        engine::Instantiate(*ragdollController[index], engine::Vector3(pos.x, pos.y, zPosition),
                            engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The flag widens the search to inactive objects, so a Unit that starts switched off in the
    // template is still found.
    Unit* unit = instance.GetComponentInChildren<Unit>(true);
    if (!unit) {
        throw std::logic_error("the character template has no Unit");
    }
    currentUnit = unit;
    SceneObjects& registry = Required(_sceneObjects, *this, "_sceneObjects");
    unit->Initialize(registry, typeRagdoll);
    registry.AddObject(*unit->GetObjectDestroyer());
}

void RagdollCreator::DragRigidbodyStatus(bool status) {
    Required(DragRigidbody, *this, "DragRigidbody").SetStatus(status);
}

void RagdollCreator::Update() {
    Unit* unit = currentUnit.get();
    if (engine::Input::GetPrimaryPointer() && unit) {
        DragRigidbodyStatus(false);
        Ragdoll& ragdoll = Required(unit->ragdoll, *unit, "ragdoll");
        // Repeated each frame of the carry and needed before the move: it makes the parts
        // kinematic and stops the pull to the depth plane from competing with the pointer.
        ragdoll.Deactivate();
        const engine::Vector3 point = PointUnderPointer(Required(mainCamera, *this, "mainCamera"));
        // Only x and y follow the pointer: a point of (2, 3, -10) becomes the target (2, 3, 0).
        ragdoll.MovePosition(engine::Vector3(point.x, point.y, 0.0f));
    }
    if (engine::Input::GetPrimaryPointerUp()) {
        // The placement ends on every release, also when the character was
        // destroyed while the finger was down: dragging must come back.
        if (unit) {
            Required(unit->ragdoll, *unit, "ragdoll").Activate();
        }
        // A null unit alone does not say enough: IsDestroyed tells a character lost during the
        // carry from a release with no placement going on.
        if (unit || currentUnit.IsDestroyed()) {
            currentUnit.Reset();
            DragRigidbodyStatus(true);
        }
    }
}

} // namespace sandbox
