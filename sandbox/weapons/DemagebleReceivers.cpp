#include "sandbox/weapons/DemagebleReceivers.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/scene/SceneObject.h"

namespace sandbox {
namespace {

// The cross-cast is dear and a blast meets every component of every object in
// range, so whether a class implements IDemageble is learnt once per class
// (keyed by its type record's address: should a class have two, each learns).
IDemageble* AsDemageble(engine::Component& component) {
    static std::unordered_map<const std::type_info*, bool> implements;
    const auto [known, added] = implements.try_emplace(&typeid(component), false);
    if (!added && !known->second) {
        return nullptr;
    }
    auto* receiver = dynamic_cast<IDemageble*>(&component);
    known->second = receiver != nullptr;
    return receiver;
}

} // namespace

DemagebleReceivers CollectReceivers(const std::vector<engine::Collider*>& colliders) {
    DemagebleReceivers receivers;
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
