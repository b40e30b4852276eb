/*
 * Switches a ragdoll bone's body between kinematic and dynamic, giving it a starting velocity and
 * turning its collider on or off to match.
 */
#include "toolkit/character/RagdollLink.h"

namespace toolkit {

void RagdollLink::SetKinematic(bool isKinematic, const engine::Vector3& StartVelocity,
                               bool disableKinematicCollider) const {
    if (!Rigidbody) {
        return;
    }
    Rigidbody->isKinematic = isKinematic;
    Rigidbody->SetVelocity(StartVelocity);
    if (Collider) {
        Collider->SetEnabled(!disableKinematicCollider || !isKinematic);
    }
}

} // namespace toolkit
