#pragma once
// What a contact notification tells one side about the other.

#include <vector>

#include "engine/core/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vector3 point;           // world space, midway between the two surfaces
    Vector3 normal;          // world space, unit, from the other collider towards this one
    float separation = 0.0f; // metres; negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
    SceneObject* gameObject = nullptr; // the other body's object, else the other collider's
    Transform* transform = nullptr;    // transform of gameObject
    std::vector<ContactPoint> contacts;
    // Velocity of the other side minus this side at the first contact point,
    // measured before the solver resolved the impact (m/s, world space).
    Vector3 relativeVelocity;
    // Sum of the contact impulses of the last step (N·s), pointing along the normals.
    Vector3 impulse;
};

} // namespace engine
