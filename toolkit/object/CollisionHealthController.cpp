/*
 * Changes the health of objects reached through collision data, either at once or step by step.
 * SetHealth acts immediately and remembers the last collider and its controller, to save the
 * ancestor search on repeated touches. AddCollision and RemoveCollision only maintain the
 * healthControllers list; FixedUpdate walks it and applies the change. Both routes end in
 * AddHealth, but the cache and the list are independent of each other.
 */
#include "toolkit/object/CollisionHealthController.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

namespace {

ObjectHealthController* HealthControllerOf(const engine::Collider& collider) {
    return collider.sceneObject().GetComponentInParent<ObjectHealthController>();
}

void AddHealth(ObjectHealthController& controller, float delta) {
    controller.SetHealth(controller.Health() + delta);
}

} // namespace

const engine::TypeInfo& CollisionHealthController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<CollisionHealthController, Behaviour>(
            "CollisionHealthController", [](engine::TypeBuilder<CollisionHealthController>& t) {
                t.Field("HealthDelta", &CollisionHealthController::HealthDelta)
                    .Method("SetHealth", &CollisionHealthController::SetHealth)
                    .Method("AddCollision", &CollisionHealthController::AddCollision)
                    .Method("RemoveCollision", &CollisionHealthController::RemoveCollision);
            });
    return type;
}

void CollisionHealthController::SetHealth(engine::Ref<CollisionData> collision) {
    engine::Collider* other = collision ? collision->OtherCollider.get() : nullptr;
    if (!other) {
        return;
    }
    // A hit needs both the same collider and a controller that still exists; if the controller is
    // gone, the search below runs again and its result replaces the cache.
    if (cachedCollider.get() == other) {
        if (ObjectHealthController* controller = cachedController.get()) {
            AddHealth(*controller, HealthDelta);
            return;
        }
    }
    ObjectHealthController* controller = HealthControllerOf(*other);
    if (!controller) {
        return;
    }
    cachedCollider = engine::Ref<engine::Collider>(other);
    cachedController = engine::Ref<ObjectHealthController>(controller);
    AddHealth(*controller, HealthDelta);
}

void CollisionHealthController::AddCollision(engine::Ref<CollisionData> collision) {
    engine::Collider* other = collision ? collision->OtherCollider.get() : nullptr;
    if (!other) {
        return;
    }
    // Entries are keyed by collider, so a second enter for the same one changes nothing, while two
    // colliders under one controller make two entries and change its health twice a step.
    const engine::Ref<engine::Collider> key(other);
    const bool tracked = std::any_of(healthControllers.begin(), healthControllers.end(),
                                     [&](const Tracked& entry) { return entry.first == key; });
    if (tracked) {
        return;
    }
    if (ObjectHealthController* controller = HealthControllerOf(*other)) {
        healthControllers.emplace_back(key, engine::Ref<ObjectHealthController>(controller));
    }
}

void CollisionHealthController::RemoveCollision(engine::Ref<CollisionData> collision) {
    if (!collision) {
        return;
    }
    const engine::Ref<engine::Collider>& key = collision->OtherCollider;
    std::erase_if(healthControllers, [&](const Tracked& entry) { return entry.first == key; });
}

void CollisionHealthController::FixedUpdate() {
    // Entries whose collider or controller is gone stop draining.
    std::erase_if(healthControllers,
                  [](const Tracked& entry) { return !entry.first || !entry.second; });
    // Listeners may add or remove entries during the walk.
    const std::vector<Tracked> snapshot = healthControllers;
    // With HealthDelta -2, a time scale of 0.5 gives -1 per step, and a time scale of 0 gives no
    // change.
    const float delta = HealthDelta * engine::Time::timeScale();
    // Entries added during the walk wait for the next step, and entries removed during it still
    // get this step's change.
    for (const Tracked& entry : snapshot) {
        // A controller that passed the purge above can be gone by its turn, once listeners of an
        // earlier entry have run.
        if (ObjectHealthController* controller = entry.second.get()) {
            AddHealth(*controller, delta);
        }
    }
}

} // namespace toolkit
