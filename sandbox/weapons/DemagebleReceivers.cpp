#include "sandbox/weapons/DemagebleReceivers.h"

#include "engine/scene/SceneObject.h"

namespace sandbox {

DemagebleReceivers CollectReceivers(const std::vector<engine::Collider*>& colliders) {
    DemagebleReceivers receivers;
    for (engine::Collider* collider : colliders) {
        for (const auto& component : collider->sceneObject().components()) {
            if (auto* receiver = dynamic_cast<IDemageble*>(component.get())) {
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
