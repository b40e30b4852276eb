#pragma once
// A pad that sets the velocity of every body entering its trigger to
// Direction (normalised, turned from this object's axes into world axes) times
// Power, replacing what the body had. Colliders without a body are ignored.

#include "engine/core/math/Vector3.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class ObjectImpulsePhysics : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectImpulsePhysics, engine::Behaviour)
public:
    engine::Vector3 Direction; // local; a zero direction gives zero velocity
    float Power = 0.0f;        // m/s

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace toolkit
