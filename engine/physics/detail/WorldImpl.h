#pragma once
// The physics world's private state and what its units (PhysicsWorld.cpp and
// the detail/ units: bodies, pose sync, contacts, joints, queries) share.

#include <cmath>
#include <compare>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Access.h"
#include "engine/physics/detail/ContactScope.h"
#include "engine/physics/detail/IslandSolver.h"
#include "engine/physics/detail/IslandWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace detail {

// Contacts and joints: Bullet's sequential-impulse sweeps per iteration a body
// asks for. Positional friction rows and chains of joints converge slowly in
// single sweeps: with one sweep per iteration, a jointed pile still stretched
// its joints and kept twitching after 40 s; with two it comes to rest.
constexpr int kSweepsPerIteration = 2;

// Collision objects keep a resting contact point where it was made, and
// friction pulls drift back to it. Without this, Bullet re-anchors the point
// every step and resists only the current slip velocity, so a stack pushed
// sideways by a tenth of its weight creeps instead of holding.
constexpr int kFrictionAnchor = btCollisionObject::CF_HAS_FRICTION_ANCHOR;

inline bool Receives(const Component& component) {
    return component.isActiveAndEnabled() && !component.IsDestroyRequested();
}

inline void CheckFinite(const Vector3& v, const char* name) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        throw std::invalid_argument(std::string(name) + " must be finite");
    }
}

inline Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// World pose of a collider's own frame (its centre, the object's rotation).
inline btTransform ColliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    return bt::ToBt(t.TransformPoint(collider.center), t.rotation());
}

// The body's Bullet frame: the centre of mass, with the transform's rotation.
inline btTransform BodyFrame(const Rigidbody& body) {
    const Transform& t = body.transform();
    const Quaternion rotation = t.rotation();
    return bt::ToBt(t.position() + rotation * StateOf(body).comOffset, rotation);
}

// The nearest registered body at or above the collider's object, if any.
Rigidbody* NearestBody(const Collider& collider);
// Number of ancestors of the transform.
int Depth(const Transform& transform);
// The values a collider's Bullet object is built from; a change rebuilds it.
void BuildColliderKey(const Collider& collider, Rigidbody* body, std::vector<float>& key);

// Broadphase rule: the layer matrix both ways; then, unless a dynamic body takes
// part, only a trigger on a body meets anything; never a body with itself.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

} // namespace detail

enum class ContactEventKind { Enter, Stay, Exit, TriggerEnter, TriggerExit };

// A notification to both colliders of a pair, from a's side.
struct ContactEvent {
    ContactEventKind kind;
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
    Vector3 impulse;
};

struct JointBreak {
    Ref<Joint> joint;
    float breakForce;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    detail::IslandSolver solver{detail::kSweepsPerIteration};
    detail::IslandWorld world{&dispatcher, &broadphase, &solver, &configuration};
    detail::PairFilter filter;

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;  // in order of registration
    std::vector<Rigidbody*> byDepth; // parents before children
    std::vector<Joint*> joints;
    bool topologyDirty = false;
    bool orderDirty = false;
    // Registered since the last pass; while nothing else changed, a query joins
    // only these (and the bodies they touch) to Bullet.
    std::vector<Collider*> arrivedColliders;
    std::vector<Rigidbody*> arrivedBodies;
    bool arrivals = false;
    float step = 0.02f;
    // Scratch buffers of the per-step change checks, reused so a step allocates nothing there.
    std::vector<float> colliderKey;
    std::vector<float> jointKey;

    struct PairKey {
        std::uint64_t a, b;
        auto operator<=>(const PairKey&) const = default;
    };
    static PairKey KeyOf(const Collider& x, const Collider& y) {
        const std::uint64_t i = x.instanceId();
        const std::uint64_t j = y.instanceId();
        return i < j ? PairKey{i, j} : PairKey{j, i};
    }
    struct Pair {
        Collider* a = nullptr; // lower instance id
        Collider* b = nullptr;
        bool trigger = false;
        bool touching = false;
        bool seen = false;
        bool approachValid = false;
        Vector3 approach; // b's velocity minus a's at the first point, last step seen apart
        Vector3 current;  // the same, this step
        std::vector<ContactPoint> contacts; // from a's side
        Vector3 impulse;                    // on a
    };
    std::map<PairKey, Pair> pairs;
    std::vector<JointBreak> breaks;

    Impl();

    static void PreTick(btDynamicsWorld* world, btScalar step);
    void RemoveFromWorld(btCollisionObject& object) {
        WakeTouching(object);
        if (auto* body = btRigidBody::upcast(&object)) {
            world.removeRigidBody(body);
        } else {
            world.removeCollisionObject(&object);
        }
    }

    // What rested on an object leaving the world is no longer held up by it
    // (nothing rests on a trigger).
    void WakeTouching(const btCollisionObject& object) {
        if (!object.hasContactResponse()) {
            return;
        }
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* other = manifold.getBody0() == &object   ? manifold.getBody1()
                                             : manifold.getBody1() == &object ? manifold.getBody0()
                                                                              : nullptr;
            if (other && manifold.getNumContacts() > 0 && !other->isStaticOrKinematicObject()) {
                other->activate(true);
            }
        }
    }
};

} // namespace engine
