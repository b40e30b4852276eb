#pragma once
// One body part of a character rig, written as data with named fields, and the
// pieces every builder of a ragdoll makes from it: its collider, its body, the
// joint to its parent part and its muscle. The puppet's test rig, the game's
// character templates and ragdoll templates describe their parts with it.
// Positions are relative to the point between the feet, in the rig's own axes
// (metres); in the bind pose every part and joint frame has no rotation.

#include <string>

#include "engine/core/math/Vector3.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Muscle.h"

namespace engine {

class SceneObject;
class Transform;

enum class RigShape { Box, Capsule, Sphere };

// The joint's range as the part's rotation against its parent, in degrees.
// About +x a positive angle swings a hanging part backwards; y and z are
// symmetric, and 0 locks the axis (0 and 0 make a hinge).
struct RigJointRange {
    float lowX = 0.0f;
    float highX = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct RigPart {
    std::string name{};
    int parent = -1; // index of the parent part in its table, -1 on the root
    RigShape shape = RigShape::Box;
    Vector3
        size{}; // box: full size; capsule along y: (radius, end-to-end height); sphere: (radius)
    Vector3 center{};       // of the part
    Vector3 anchor{};       // the joint point to the parent part
    float mass = 1.0f;      // kg
    float strength = 0.0f;  // N·m of its muscle
    float pinWeight = 0.0f; // 0..1
    RigJointRange range{};
};

// The part's collider on `object`, shaped as the part says.
void AddRigCollider(SceneObject& object, const RigPart& part);
// The part's body on `object`, damped so that dead piles come to rest.
Rigidbody& AddRigBody(SceneObject& object, const RigPart& part);
// The joint of `object` (the part's, placed at its centre) to `parent`'s body:
// linear axes locked, the angular ones limited to the part's range.
ConfigurableJoint& AddRigJoint(SceneObject& object, const RigPart& part, Rigidbody& parent);
// The muscle that drives `body` (and the joint on its object) towards `bone`.
Muscle MakeRigMuscle(const RigPart& part, Rigidbody& body, Transform& bone);

} // namespace engine
