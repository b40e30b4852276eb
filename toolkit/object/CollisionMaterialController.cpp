/*
 * Maps physics material names to events. Awake must run first, since it builds the eventMap that
 * SetMaterial searches. UpdateMaterial takes the name from a collision and hands it to
 * SetMaterial, which raises the matching event and remembers the name for the next comparison.
 */
#include "toolkit/object/CollisionMaterialController.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace toolkit {

const engine::TypeInfo& CollisionMaterialController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<CollisionMaterialController, Behaviour>(
            "CollisionMaterialController", [](engine::TypeBuilder<CollisionMaterialController>& t) {
                t.Field("material", &CollisionMaterialController::material)
                    .Private()
                    .Field("InvokeEveryCollision",
                           &CollisionMaterialController::InvokeEveryCollision)
                    .Field("MaterialEvents", &CollisionMaterialController::MaterialEvents)
                    .Property("Material", &CollisionMaterialController::Material,
                              &CollisionMaterialController::SetMaterial)
                    .Method("UpdateMaterial", &CollisionMaterialController::UpdateMaterial);
            });
    return type;
}

void CollisionMaterialController::Awake() {
    for (std::size_t i = 0; i < MaterialEvents.size(); ++i) {
        // On a repeated name emplace keeps the index already there, which is how the first entry
        // wins.
        if (!eventMap.emplace(MaterialEvents[i].name, i).second) {
            engine::Log::Warning("CollisionMaterialController on \"" + name() + "\": entry " +
                                 std::to_string(i) + " repeats the name \"" +
                                 MaterialEvents[i].name + "\" and is skipped");
        }
    }
}

void CollisionMaterialController::SetMaterial(std::string value) {
    if (!InvokeEveryCollision && value == material) {
        return;
    }
    // The map holds indices, so growth of the vector cannot leave it dangling; the range check
    // covers a list that has become shorter since Awake.
    if (const auto found = eventMap.find(value);
        found != eventMap.end() && found->second < MaterialEvents.size()) {
        MaterialEvents[found->second].OnCollide.Invoke();
    }
    // Stored after the event, so listeners still read the previous name. A name with no entry is
    // stored too, so going back to the earlier one counts as a change.
    material = std::move(value);
}

void CollisionMaterialController::UpdateMaterial(
    engine::Ref<ObjectCollisionPhysics::CollisionData> data) {
    const engine::Collider* other = data ? data->OtherCollider.get() : nullptr;
    // Leaves the stored name alone, so a default-material collider between two Wood touches does
    // not make the second one a change.
    if (!other || other->material.empty()) {
        return;
    }
    std::string value = other->material;
    constexpr std::string_view suffix = instanceSuffix;
    if (value.ends_with(suffix)) {
        // "Ice (Instance)" has 14 characters and the suffix 11, which leaves "Ice".
        value.resize(value.size() - suffix.size());
    }
    SetMaterial(std::move(value));
}

} // namespace toolkit
