/*
 * Calling StaticType() is what does the registering: Rigidbody's, for one, defines its type in a
 * function-local static on the first call, so running this again does nothing more for it, and the
 * references these calls return can be dropped.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    Rigidbody::StaticType();
    BoxCollider::StaticType();
    SphereCollider::StaticType();
    CapsuleCollider::StaticType();
    MeshCollider::StaticType();
    ConfigurableJoint::StaticType();
    CharacterJoint::StaticType();
    FixedJoint::StaticType();
    ConstantForce::StaticType();
    BoxCollider2D::StaticType();
    CircleCollider2D::StaticType();
}

} // namespace engine
