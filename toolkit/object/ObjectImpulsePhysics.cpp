/*
 * Overwrites a body's velocity once, at the moment its collider enters, and does nothing more
 * while it stays inside.
 */
#include "toolkit/object/ObjectImpulsePhysics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace toolkit {

const engine::TypeInfo& ObjectImpulsePhysics::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectImpulsePhysics, Behaviour>(
        "ObjectImpulsePhysics", [](engine::TypeBuilder<ObjectImpulsePhysics>& t) {
            t.Field("Direction", &ObjectImpulsePhysics::Direction)
                .Field("Power", &ObjectImpulsePhysics::Power);
        });
    return type;
}

void ObjectImpulsePhysics::OnTriggerEnter(engine::Collider& other) {
    if (engine::Rigidbody* body = other.attachedRigidbody()) {
        // Normalising first lets Power alone set the speed: Direction (0, 0, 2) with Power 5 gives
        // 5 m/s along the local z axis.
        body->SetVelocity(transform().TransformDirection(Direction.normalized()) * Power);
    }
}

} // namespace toolkit
