#pragma once
// An object a character can pick up: a perform on the receiver beside it makes this object a
// child of the sender's object, keeping its world pose, so it travels with the character. A
// body on this object rides along kinematic and without collisions; Drop puts the object back
// under the parent it had at first run, with its body free again and moving like the carrier.

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Transform.h"
#include "toolkit/character/InteractionReceiverController.h"

namespace toolkit {

class ObjectPickupController : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectPickupController, engine::Behaviour)
public:
    // The transform carrying this object, or none.
    engine::Ref<engine::Transform> carrier() const { return carrier_; }
    bool IsCarried() const { return static_cast<bool>(carrier_); }
    // Nothing while the object is not carried.
    void Drop();

    void Start() override;

private:
    void PickUp(const engine::Ref<InteractionSenderController>& sender);
    void SetCarried(bool carried);

    engine::Ref<engine::Transform> carrier_;
    engine::Ref<engine::Transform> home_; // the parent at first run; none for a root object
};

} // namespace toolkit
