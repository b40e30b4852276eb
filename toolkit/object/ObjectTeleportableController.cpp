/*
 * Moves its object to a start pose on request. Awake records the object's own pose and
 * OnTriggerEnter the latest pad, and Teleport chooses between these and the Teleports list by
 * Mode. Awake has to run before Teleport, or the fallback pose is not the object's own.
 */
#include "toolkit/object/ObjectTeleportableController.h"

#include "engine/core/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/object/ObjectTeleportController.h"
#include "toolkit/object/RigidbodyInterpolationPhysics.h"

namespace toolkit {

const engine::TypeInfo& ObjectTeleportableController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectTeleportableController, Behaviour>(
            "ObjectTeleportableController",
            [](engine::TypeBuilder<ObjectTeleportableController>& t) {
                t.Field("Mode", &ObjectTeleportableController::Mode)
                    .Field("Teleports", &ObjectTeleportableController::Teleports)
                    .Field("activeTeleport", &ObjectTeleportableController::activeTeleport)
                    .Private()
                    .Field("OnTeleport", &ObjectTeleportableController::OnTeleport)
                    .Method("Teleport", &ObjectTeleportableController::Teleport);
            });
    return type;
}

void ObjectTeleportableController::Awake() {
    InitialPosition = transform().position();
    InitialRotation = transform().rotation();
}

void ObjectTeleportableController::OnTriggerEnter(engine::Collider& other) {
    // Triggers without the pad component are ignored, so the pad remembered earlier stays in
    // place.
    if (other.sceneObject().GetComponent<ObjectTeleportController>()) {
        activeTeleport = engine::Ref<engine::Transform>(other.transform());
    }
}

void ObjectTeleportableController::Teleport() {
    // Starting from the initial pose covers each case that yields no destination: the
    // InitialPosition mode, an empty list, or a reference that gives null.
    engine::Vector3 position = InitialPosition;
    engine::Quaternion rotation = InitialRotation;
    const engine::Transform* destination = nullptr;
    if (Mode == TeleportMode::Random && !Teleports.empty()) {
        destination = Teleports[static_cast<std::size_t>(
                                    engine::Random::Range(0, static_cast<int>(Teleports.size())))]
                          .get();
    } else if (Mode == TeleportMode::ActiveTeleport) {
        destination = activeTeleport.get();
    }
    if (destination) {
        position = destination->position();
        rotation = destination->rotation();
    }
    transform().SetPositionAndRotation(position, rotation);
    // The reset has to follow the move, so that the interpolator takes up the new pose and not the
    // old one.
    if (auto* interpolation = sceneObject().GetComponent<RigidbodyInterpolationPhysics>()) {
        interpolation->ResetTransform();
    }
    // Raised last, so listeners find the object already moved; the fallback to the initial pose
    // raises it too.
    OnTeleport.Invoke();
}

} // namespace toolkit
