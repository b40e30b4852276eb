/*
 * Keeps a list of a character's rigid bodies and applies bulk edits to it. RefreshComponents fills
 * the list from the hierarchy; ApplyAll then rebuilds the part components and turns gravity on.
 * ForEachBody is the shared walk behind the edits, and the codec at the end carries the
 * missing-or-empty distinction of the list through JSON.
 */
#include "sandbox/world/RagdollComponentAdder.h"

#include <stdexcept>

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/world/RagdollComponent.h"
#include "sandbox/world/Required.h"
#include "sandbox/world/SkeletonDisconnector.h"
#include "sandbox/world/Unit.h"

namespace sandbox {

const engine::TypeInfo& RagdollComponentAdder::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<RagdollComponentAdder, Behaviour>(
        "RagdollComponentAdder", [](engine::TypeBuilder<RagdollComponentAdder>& t) {
            t.Field("currentUnit", &RagdollComponentAdder::currentUnit)
                .Field("sceletonDisconector", &RagdollComponentAdder::sceletonDisconector)
                .Field("rigidbodies", &RagdollComponentAdder::rigidbodies)
                .Method("RefreshComponents", &RagdollComponentAdder::RefreshComponents)
                .Method("ApplyAll", &RagdollComponentAdder::ApplyAll)
                .Method("AddComponents", &RagdollComponentAdder::AddComponents)
                .Method("SetKinematic", &RagdollComponentAdder::SetKinematic)
                .Method("SetGravity", &RagdollComponentAdder::SetGravity);
        });
    return type;
}

// The list starts present but empty, so ApplyAll on a new component reports an empty list, not a
// null one.
RagdollComponentAdder::RagdollComponentAdder() : rigidbodies(std::in_place) {
    rigidbodies->reserve(16);
}

// A missing list counts as no bodies, and entries whose reference yields null are skipped. Only
// ApplyAll treats a missing or empty list as an error.
template <typename F> void RagdollComponentAdder::ForEachBody(F&& apply) const {
    if (!rigidbodies) {
        return;
    }
    for (const auto& entry : *rigidbodies) {
        if (engine::Rigidbody* body = entry.get()) {
            apply(*body);
        }
    }
}

void RagdollComponentAdder::RefreshComponents() {
    // Drops the old entries and also turns a missing list into a present one, which the
    // emplace_back below relies on.
    rigidbodies.emplace();
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
        rigidbodies->emplace_back(body);
    }
}

void RagdollComponentAdder::ApplyAll() {
    if (!rigidbodies) {
        throw std::logic_error("Rigidbodies list is null! Try to refresh components.");
    }
    if (rigidbodies->empty()) {
        throw std::logic_error("Rigidbodies list is empty! Try to refresh components.");
    }
    // Runs first because it can throw on a missing unit; gravity is then left as it was.
    AddComponents();
    SetGravity(true);
}

void RagdollComponentAdder::AddComponents() {
    // Resolved before the loop, so a missing unit throws while every old component is still in
    // place.
    Unit& unit = Required(currentUnit, *this, "currentUnit");
    ForEachBody([&](engine::Rigidbody& body) {
        engine::SceneObject& part = body.sceneObject();
        // The old component goes before the new one is added. Repeated runs, or a body listed
        // twice, therefore still end with one component from this method, not two.
        if (auto* old = part.GetComponent<RagdollComponent>()) {
            engine::DestroyImmediate(*old);
        }
        part.AddComponent<RagdollComponent>().Init(unit);
    });
}

void RagdollComponentAdder::SetKinematic(bool status) {
    ForEachBody([status](engine::Rigidbody& body) { body.isKinematic = status; });
}

void RagdollComponentAdder::SetGravity(bool status) {
    ForEachBody([status](engine::Rigidbody& body) { body.useGravity = status; });
}

} // namespace sandbox

namespace engine {

void JsonCodec<sandbox::RigidbodyList>::Read(const nlohmann::json& json,
                                             sandbox::RigidbodyList& value, ReadContext& context) {
    if (json.is_null()) {
        value.reset();
        return;
    }
    // The vector codec writes into *value, so the optional must hold a vector first; this also
    // clears earlier content.
    value.emplace();
    JsonCodec<std::vector<Ref<Rigidbody>>>::Read(json, *value, context);
}

// Mirrors Read: a missing list becomes JSON null, while an empty one goes through the vector
// codec, so the two stay distinct when read back.
nlohmann::json JsonCodec<sandbox::RigidbodyList>::Write(const sandbox::RigidbodyList& value,
                                                        WriteContext& context) {
    return value ? JsonCodec<std::vector<Ref<Rigidbody>>>::Write(*value, context) : nullptr;
}

} // namespace engine
