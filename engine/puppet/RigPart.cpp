/*
 * Turns one RigPart into components: a collider and a body on the part's object, a joint to the
 * parent's body, and the muscle that links body, joint and bone. Order matters, because the muscle
 * looks the joint up on the body's object and so has to be made after it.
 */
#include "engine/puppet/RigPart.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// A range of 0 locks the axis instead of limiting it to nothing.
ConfigurableJointMotion MotionFor(float range) {
    return range > 0.0f ? ConfigurableJointMotion::Limited : ConfigurableJointMotion::Locked;
}
} // namespace

void AddRigCollider(SceneObject& object, const RigPart& part) {
    switch (part.shape) {
    case RigShape::Box:
        object.AddComponent<BoxCollider>().size = part.size;
        break;
    case RigShape::Capsule: {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.radius = part.size.x;
        capsule.height = part.size.y;
        break;
    }
    case RigShape::Sphere:
        object.AddComponent<SphereCollider>().radius = part.size.x;
        break;
    }
}

Rigidbody& AddRigBody(SceneObject& object, const RigPart& part) {
    auto& body = object.AddComponent<Rigidbody>();
    body.mass = part.mass;
    body.angularDrag = 0.5f;         // lets dead piles come to rest
    body.maxAngularVelocity = 20.0f; // limbs swing faster than the default cap
    return body;
}

ConfigurableJoint& AddRigJoint(SceneObject& object, const RigPart& part, Rigidbody& parent) {
    auto& joint = object.AddComponent<ConfigurableJoint>();
    joint.connectedBody = Ref<Rigidbody>(&parent);
    // A plain difference is enough because parts have no rotation in the bind pose: a knee at 0.45
    // m on a shin centred at 0.225 m gives an anchor 0.225 m up.
    joint.anchor = part.anchor - part.center;
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
    // Unlike y and z, x stays limited even when its range is 0 to 0.
    joint.angularXMotion = ConfigurableJointMotion::Limited;
    joint.angularYMotion = MotionFor(part.range.y);
    joint.angularZMotion = MotionFor(part.range.z);
    joint.lowAngularXLimit.limit = part.range.lowX;
    joint.highAngularXLimit.limit = part.range.highX;
    joint.angularYLimit.limit = part.range.y;
    joint.angularZLimit.limit = part.range.z;
    return joint;
}

Muscle MakeRigMuscle(const RigPart& part, Rigidbody& body, Transform& bone) {
    Muscle muscle;
    muscle.name = part.name;
    muscle.rigidbody = Ref<Rigidbody>(&body);
    muscle.joint = Ref<ConfigurableJoint>(body.GetComponent<ConfigurableJoint>());
    muscle.target = Ref<Transform>(&bone);
    muscle.parentIndex = part.parent;
    muscle.strength = part.strength;
    muscle.pinWeight = part.pinWeight;
    return muscle;
}

} // namespace engine
