#pragma once
// The physics layer's way into the components' Bullet-side state, which they
// keep private: only code that may include detail headers reaches it.

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {

struct Access {
    static BodyState& State(const Rigidbody& body) { return body.state(); }
    static ColliderState& State(const Collider& collider) { return collider.state(); }
    static JointState& State(const Joint& joint) { return joint.state(); }
    static btDiscreteDynamicsWorld& Bullet(PhysicsWorld& world);
};

inline BodyState& StateOf(const Rigidbody& body) {
    return Access::State(body);
}
inline ColliderState& StateOf(const Collider& collider) {
    return Access::State(collider);
}
inline JointState& StateOf(const Joint& joint) {
    return Access::State(joint);
}

} // namespace engine::detail
