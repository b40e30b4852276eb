#include "sandbox/weapons/DemagebleReceivers.h"

#include <cstddef>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/SceneObject.h"

namespace sandbox {
namespace {

// The cross-cast is dear and a blast meets every component of every object in
// range, so where a class keeps its IDemageble (if it has one) is learnt once
// per class, keyed by its type record's address: a complete object's layout,
// and so the interface's offset in it, is the same for every object of a class.
IDemageble* AsDemageble(engine::Component& component) {
    static std::unordered_map<const std::type_info*, std::optional<std::ptrdiff_t>> offsets;
    char* const object = reinterpret_cast<char*>(&component);
    const auto [known, added] = offsets.try_emplace(&typeid(component));
    if (added) {
        if (auto* receiver = dynamic_cast<IDemageble*>(&component)) {
            known->second = reinterpret_cast<char*>(receiver) - object;
        }
    }
    return known->second ? reinterpret_cast<IDemageble*>(object + *known->second) : nullptr;
}

} // namespace

DemagebleReceivers CollectReceivers(const std::vector<engine::Collider*>& colliders) {
    DemagebleReceivers receivers;
    receivers.reserve(colliders.size());
    for (engine::Collider* collider : colliders) {
        for (const auto& component : collider->sceneObject().components()) {
            if (IDemageble* receiver = AsDemageble(*component)) {
                receivers.emplace_back(*component, receiver);
                break;
            }
        }
    }
    return receivers;
}

void ExplodeReceivers(const DemagebleReceivers& receivers, float force, engine::Vector3 point,
                      float radius) {
    for (const auto& receiver : receivers) {
        // An earlier receiver's explosion may have destroyed a later one.
        if (IDemageble* target = receiver.get()) {
            target->Explosion(force, point, radius);
        }
    }
}

} // namespace sandbox
