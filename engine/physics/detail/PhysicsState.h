#pragma once
// Bullet-side state of the physics components, shared by the components and
// PhysicsWorld only. Every collision object we add carries an Actor as its
// user pointer, which maps a contact's child index back to a collider.

#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/JointTypes.h"

namespace engine {
class Collider;
class Joint;
class PhysicsWorld;
class Rigidbody;
} // namespace engine

namespace engine::detail {

struct Actor {
    Rigidbody* body = nullptr;       // dynamic or kinematic owner; null for static colliders
    Collider* single = nullptr;      // the collider when the object's shape is its own
    std::vector<Collider*> children; // compound child index -> collider
    Collider* ColliderAt(int index) const {
        if (single) {
            return single;
        }
        return index >= 0 && index < static_cast<int>(children.size())
                   ? children[static_cast<std::size_t>(index)]
                   : nullptr;
    }
};

inline const Actor* ActorOf(const btCollisionObject* object) {
    return static_cast<const Actor*>(object->getUserPointer());
}

struct ColliderState {
    PhysicsWorld* world = nullptr; // set while registered
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;          // own object: static solid or trigger
    Actor actor;                                        // of `object`
    Rigidbody* body = nullptr;                          // attached body as of the last rebuild
    btTransform localPose = btTransform::getIdentity(); // in the body's frame (centre of mass)
    std::vector<float> key;                             // shape parameters of the last rebuild
    std::vector<Collider*> partners; // the other collider of each pair it is in (contact table)
    bool dirty = true;
    bool inWorld = false;
};

struct BodyState {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    Actor actor;
    std::vector<Collider*> triggers;             // trigger colliders that follow the body
    std::optional<Vector3> explicitCenterOfMass; // local space
    Vector3 comOffset; // transform origin -> centre of mass, in the body's rotation frame (metres)
    btVector3 preLinear{0, 0, 0}; // velocities just before the solver ran in the last step
    btVector3 preAngular{0, 0, 0};
    btVector3 preCenter{0, 0, 0};
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    // Settings as applied to Bullet; compared each step with the component's fields.
    struct Applied {
        float mass = -1.0f;
        bool kinematic = false;
        bool gravity = true;
        int constraints = -1;
        int ccd = -1;
        bool collisions = true;
        int layer = -1;
        bool operator==(const Applied&) const = default;
    } applied;
    bool shapeDirty = true;
    bool inWorld = false;
    bool wasAwake = true; // awake after the previous step: its pose still needs writing
    btTransform previousPose = btTransform::getIdentity(); // Bullet frame before the last step
    bool showsDrawnPose = false; // the transform holds a smoothed pose, not Bullet's
    int depth = 0;
};

struct JointState {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    std::vector<float> key;      // limits and drives as configured
    std::vector<float> frameKey; // anchors and axes the constraint was built from
    Vector3 force;               // world, on this body, last step
    Vector3 torque;              // world, about the anchor
    bool dirty = true;
    bool broken = false;
};

} // namespace engine::detail
