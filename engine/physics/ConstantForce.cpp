/*
 * Pushes and turns the object's Rigidbody by four reflected vectors, handed over anew in each
 * FixedUpdate.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& ConstantForce::StaticType() {
    static const TypeInfo& type = DefineComponent<ConstantForce, Component>(
        "ConstantForce", [](TypeBuilder<ConstantForce>& t) {
            t.Field("force", &ConstantForce::force)
                .Field("relativeForce", &ConstantForce::relativeForce)
                .Field("torque", &ConstantForce::torque)
                .Field("relativeTorque", &ConstantForce::relativeTorque);
        });
    return type;
}

// The body is looked up on each call, so one added or removed later is noticed; without one the
// step does nothing.
void ConstantForce::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) {
        return;
    }
    body->AddForce(force);
    body->AddRelativeForce(relativeForce);
    body->AddTorque(torque);
    body->AddRelativeTorque(relativeTorque);
}

} // namespace engine
