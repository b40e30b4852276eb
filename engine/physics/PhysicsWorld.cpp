// Design note. Components register with the world on enable and leave on
// disable; the world owns the Bullet dynamics world and applies every change
// lazily (ApplyPendingChanges) before a step or a query, so components may be
// edited at any point of the frame. Leaving is the exception: it is applied at
// once to the one body concerned, since a frame may clear many colliders and a
// pass over the whole world for each would cost more than the step. Invariants:
//  - a collider is in Bullet either as a child of its body's shape (solid, with
//    a body) or as its own collision object (static solid, or any trigger);
//  - every collision object's user pointer is an Actor that outlives it;
//  - contact pairs are keyed by the two colliders' instance ids (lower first),
//    so begin/continue/end events come in a deterministic order;
//  - a collider's partners list names the other collider of each pair it is
//    in, so a leaving collider ends its pairs without a walk over the table.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;
using detail::Actor;
using detail::ActorOf;

namespace {

bool Receives(const Component& component) {
    return component.isActiveAndEnabled() && !component.IsDestroyRequested();
}

void CheckFinite(const Vector3& v, const char* name) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        throw std::invalid_argument(std::string(name) + " must be finite");
    }
}

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// World pose of a collider's own frame (its centre, the object's rotation).
btTransform ColliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    return ToBt(t.TransformPoint(collider.center), t.rotation());
}

// A pose written back unchanged (an interpolator's revert) is no teleport:
// within 1e-5 m and 1e-6 in each quaternion component (either sign).
bool SamePose(const btTransform& a, const btTransform& b) {
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    const auto close = [](const btQuaternion& p, const btQuaternion& q) {
        return std::abs(p.x() - q.x()) <= 1e-6f && std::abs(p.y() - q.y()) <= 1e-6f &&
               std::abs(p.z() - q.z()) <= 1e-6f && std::abs(p.w() - q.w()) <= 1e-6f;
    };
    return (a.getOrigin() - b.getOrigin()).length2() <= 1e-10f && (close(qa, qb) || close(qa, -qb));
}

// The body's Bullet frame: the centre of mass, with the transform's rotation.
btTransform BodyFrame(const Rigidbody& body) {
    const Transform& t = body.transform();
    const Quaternion rotation = t.rotation();
    return ToBt(t.position() + rotation * body.state().comOffset, rotation);
}

Rigidbody* NearestBody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& component : t->sceneObject().components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->state().world) {
                return body;
            }
        }
    }
    return nullptr;
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) {
        ++depth;
    }
    return depth;
}

// Broadphase rule: the layer matrix both ways; then, unless a dynamic body takes
// part, only a trigger on a body meets anything; never a body with itself.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const Actor* a0 = ActorOf(o0);
        const Actor* a1 = ActorOf(o1);
        if (!a0 || !a1) {
            return true; // query objects of raw tests
        }
        if (a0->body && a0->body == a1->body) {
            return false;
        }
        if (!o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject()) {
            return true;
        }
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        return trigger && (a0->body || a1->body);
    }
};

// Combines both colliders' materials for a new contact point.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const Actor* a0 = ActorOf(w0->getCollisionObject());
    const Actor* a1 = ActorOf(w1->getCollisionObject());
    const Collider* c0 = a0 ? a0->ColliderAt(index0) : nullptr;
    const Collider* c1 = a1 ? a1->ColliderAt(index1) : nullptr;
    if (!c0 || !c1) {
        return false;
    }
    const PhysicMaterial& m0 = PhysicMaterial::Find(c0->material);
    const PhysicMaterial& m1 = PhysicMaterial::Find(c1->material);
    point.m_combinedFriction = PhysicMaterial::Combine(m0.dynamicFriction, m1.dynamicFriction,
                                                       m0.frictionCombine, m1.frictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
    return true;
}

// Query filter: each collider's own layer against the mask, and the trigger
// option. A body's compound may hold colliders of other layers than the body's
// object, so an object passes when any of its colliders may, and each hit is
// then checked for its own collider.
struct QueryFilter {
    std::uint32_t mask;
    bool hitTriggers;
    bool Accepts(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Actor* actor = ActorOf(object);
        if (!actor || !(hitTriggers || object->hasContactResponse())) {
            return false;
        }
        if (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) {
            return true;
        }
        return std::any_of(actor->children.begin(), actor->children.end(),
                           [this](const Collider* child) { return Accepts(*child); });
    }
    bool Accepts(const Collider& collider) const {
        return ((1u << collider.sceneObject().layer()) & mask) != 0;
    }
    // A hit on an object that passed Accepts(proxy): only a compound's
    // colliders can be on other layers than their object.
    bool Accepts(const btCollisionObject* object, const Collider& collider) const {
        return ActorOf(object)->children.empty() || Accepts(collider);
    }
};

RaycastHit MakeHit(Collider& collider, const Vector3& point, const Vector3& normal,
                   float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.collider = &collider;
    hit.rigidbody = collider.attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider.transform();
    return hit;
}

// The collider a cast hit: the compound child named by the shape info, if any.
Collider* HitCollider(const btCollisionObject* object,
                      const btCollisionWorld::LocalShapeInfo* shapeInfo) {
    const int child = shapeInfo ? shapeInfo->m_triangleIndex : -1;
    return ActorOf(object)->ColliderAt(child);
}

btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal,
                      bool normalInWorldSpace) {
    return normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// Keeps every hit, or only the closest one (which also shortens the cast).
btScalar KeepHit(std::vector<RaycastHit>& hits, const RaycastHit& hit, bool all, btScalar fraction,
                 btScalar& closestFraction) {
    if (all) {
        hits.push_back(hit);
    } else {
        closestFraction = fraction;
        hits.assign(1, hit);
    }
    return closestFraction;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    float length;
    bool all;
    std::vector<RaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        Collider* collider = HitCollider(result.m_collisionObject, result.m_localShapeInfo);
        if (!collider || !filter.Accepts(result.m_collisionObject, *collider)) {
            return m_closestHitFraction;
        }
        const btVector3 normal =
            WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        const btVector3 point = from.lerp(to, result.m_hitFraction);
        m_collisionObject = result.m_collisionObject;
        return KeepHit(
            hits, MakeHit(*collider, FromBt(point), FromBt(normal), result.m_hitFraction * length),
            all, result.m_hitFraction, m_closestHitFraction);
    }
};

// Colliders the swept sphere starts inside are passed over, as rays pass over
// the convex shapes they start in.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length;
    bool all;
    std::vector<Collider*> startInside;
    std::vector<RaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        Collider* collider = HitCollider(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (!collider || !filter.Accepts(result.m_hitCollisionObject, *collider) ||
            std::find(startInside.begin(), startInside.end(), collider) != startInside.end()) {
            return m_closestHitFraction;
        }
        const btVector3 normal =
            WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        return KeepHit(hits,
                       MakeHit(*collider, FromBt(result.m_hitPointLocal), FromBt(normal),
                               result.m_hitFraction * length),
                       all, result.m_hitFraction, m_closestHitFraction);
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* query;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (point.getDistance() > 0.0f) {
            return 0;
        }
        const bool queryFirst = w0->getCollisionObject() == query;
        const btCollisionObject* object = (queryFirst ? w1 : w0)->getCollisionObject();
        const Actor* actor = ActorOf(object);
        Collider* collider = actor ? actor->ColliderAt(queryFirst ? index1 : index0) : nullptr;
        if (collider && filter.Accepts(object, *collider)) {
            found.push_back(collider);
        }
        return 0;
    }
};

struct ClosestPointCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    bool hit = false;
    float distance = 0.0f;
    btVector3 point{0, 0, 0};

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (!hit || cp.getDistance() < distance) {
            hit = true;
            distance = cp.getDistance();
            point = w0->getCollisionObject() == query ? cp.getPositionWorldOnB()
                                                      : cp.getPositionWorldOnA();
        }
        return 0;
    }
};

void SortHits(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.collider->instanceId() < b.collider->instanceId();
    });
    // One hit per collider (a mesh reports every triangle): the nearest.
    std::vector<RaycastHit> unique;
    for (const RaycastHit& hit : hits) {
        const bool seen = std::any_of(unique.begin(), unique.end(), [&](const RaycastHit& u) {
            return u.collider == hit.collider;
        });
        if (!seen) {
            unique.push_back(hit);
        }
    }
    hits = std::move(unique);
}

void SortColliders(std::vector<Collider*>& colliders) {
    std::sort(colliders.begin(), colliders.end(), [](const Collider* a, const Collider* b) {
        return a->instanceId() < b->instanceId();
    });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
}

void BuildColliderKey(const Collider& collider, Rigidbody* body, std::vector<float>& key) {
    key.clear();
    collider.AppendShapeKey(key);
    const Vector3 scale = collider.transform().lossyScale();
    key.insert(key.end(), {scale.x, scale.y, scale.z, collider.isTrigger ? 1.0f : 0.0f,
                           static_cast<float>(collider.sceneObject().layer())});
    // The attached body decides the kind of object (and a mesh's convexity).
    key.push_back(body ? (body->isKinematic ? 2.0f : 1.0f) : 0.0f);
}

} // namespace

// ---------------------------------------------------------------------------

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

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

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

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        world.setForceUpdateAllAabbs(false);
        world.setInternalTickCallback(&Impl::PreTick, this, true);
        // Friction along the slip and across it: a single direction leaves
        // sideways drift unresisted and the anchors above need both.
        world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
        gContactAddedCallback = &CombineMaterials;
    }

    static void PreTick(btDynamicsWorld* world, btScalar step);
    void RemoveFromWorld(btCollisionObject& object) {
        if (auto* body = btRigidBody::upcast(&object)) {
            world.removeRigidBody(body);
        } else {
            world.removeCollisionObject(&object);
        }
    }
};

// Drag, the angular speed cap, frozen axes, and the velocities contacts
// measure against. Bullet's factors only scale impulses, so a velocity set
// directly, or one a body had when an axis was frozen, is cut here.
void PhysicsWorld::Impl::PreTick(btDynamicsWorld* bulletWorld, btScalar step) {
    auto& impl = *static_cast<Impl*>(bulletWorld->getWorldUserInfo());
    for (Rigidbody* rigidbody : impl.bodies) {
        detail::BodyState& s = rigidbody->state();
        btRigidBody& body = *s.body;
        if (!s.inWorld) {
            continue;
        }
        if (!rigidbody->isKinematic && body.isActive()) {
            body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rigidbody->drag * step) *
                                   body.getLinearFactor());
            btVector3 angular = body.getAngularVelocity() / (1.0f + rigidbody->angularDrag * step) *
                                body.getAngularFactor();
            const float speed = angular.length();
            if (speed > rigidbody->maxAngularVelocity && speed > 0.0f) {
                angular *= rigidbody->maxAngularVelocity / speed;
            }
            body.setAngularVelocity(angular);
        }
        s.preLinear = body.getLinearVelocity();
        s.preAngular = body.getAngularVelocity();
        s.preCenter = body.getCenterOfMassPosition();
    }
    for (const Joint* joint : impl.joints) {
        if (btGeneric6DofSpring2Constraint* constraint = joint->state().constraint.get()) {
            joint->Drive(*constraint, step);
        }
    }
}

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    for (auto& mask : layerMasks_) {
        mask = 0xFFFFFFFFu;
    }
    impl_->world.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world in scene teardown: detach them so their
    // later OnDisable finds no world.
    for (Joint* joint : impl_->joints) {
        auto& s = joint->state();
        if (s.constraint) {
            impl_->world.removeConstraint(s.constraint.get());
            s.constraint.reset();
        }
        s.world = nullptr;
    }
    for (Collider* collider : impl_->colliders) {
        auto& s = collider->state();
        if (s.inWorld) {
            impl_->world.removeCollisionObject(s.object.get());
        }
        s = detail::ColliderState();
    }
    for (Rigidbody* body : impl_->bodies) {
        auto& s = body->state();
        if (s.inWorld) {
            impl_->world.removeRigidBody(s.body.get());
        }
        s.body.reset();
        s.compound.reset();
        s.world = nullptr;
        s.inWorld = false;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    return World::Current().GetOrAddSystem<PhysicsWorld>();
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return impl_->world;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    CheckFinite(gravity, "gravity");
    gravity_ = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet updates only awake bodies.
    for (Rigidbody* body : impl_->bodies) {
        if (body->state().inWorld && body->useGravity) {
            body->state().body->setGravity(ToBt(gravity));
            body->state().body->activate(true);
        }
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Layers::CheckIndex(layer1, "layer1");
    Layers::CheckIndex(layer2, "layer2");
    const auto set = [&](int row, int column) {
        auto& mask = layerMasks_[static_cast<std::size_t>(row)];
        mask = ignore ? (mask & ~(1u << column)) : (mask | (1u << column));
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Filters run when pairs are created: refresh every proxy of the two layers.
    for (Rigidbody* body : impl_->bodies) {
        body->state().applied.layer = -1;
    }
    for (Collider* collider : impl_->colliders) {
        collider->state().dirty = true;
    }
    structureDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    Layers::CheckIndex(layer1, "layer1");
    Layers::CheckIndex(layer2, "layer2");
    return !(layerMasks_[static_cast<std::size_t>(layer1)] & (1u << layer2));
}

// --- registration -----------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    auto& s = collider.state();
    assert(!s.world && "a collider registers once");
    s = detail::ColliderState();
    s.world = this;
    impl_->colliders.push_back(&collider);
    impl_->arrivedColliders.push_back(&collider);
    impl_->arrivals = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    auto& s = collider.state();
    if (s.world != this) {
        return;
    }
    EndPairsOf(collider);
    if (s.inWorld) {
        impl_->RemoveFromWorld(*s.object);
    }
    Rigidbody* body = s.body;
    std::erase(impl_->colliders, &collider);
    std::erase(impl_->arrivedColliders, &collider);
    s = detail::ColliderState();
    // The body's compound may hold this collider's shape, and its trigger list
    // this collider: rebuild that body alone, now, so queries miss the collider.
    if (body) {
        body->state().shapeDirty = true;
        ResyncBody(*body);
    }
}

void PhysicsWorld::MarkColliderDirty(Collider& collider) {
    structureDirty_ = true;
    collider.state().dirty = true;
    impl_->topologyDirty = true;
}

void PhysicsWorld::MarkOrderDirty() {
    structureDirty_ = true;
    impl_->orderDirty = true;
    impl_->topologyDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    auto& s = body.state();
    assert(!s.world && "a body registers once");
    s.world = this;
    s.shapeDirty = true;
    s.applied = {};
    s.empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, s.empty.get());
    s.body = std::make_unique<btRigidBody>(info);
    s.actor = Actor();
    s.actor.body = &body;
    s.body->setUserPointer(&s.actor);
    s.body->setWorldTransform(ToBt(body.transform().position(), body.transform().rotation()));
    impl_->bodies.push_back(&body);
    impl_->arrivedBodies.push_back(&body);
    impl_->arrivals = true;
    // For the world-wide pass, should it come first: colliders below may now join this body.
    impl_->topologyDirty = true;
    impl_->orderDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    auto& s = body.state();
    if (s.world != this) {
        return;
    }
    for (Collider* collider : s.actor.children) {
        EndPairsOf(*collider);
    }
    if (s.actor.single) {
        EndPairsOf(*s.actor.single);
    }
    for (Collider* collider : s.triggers) {
        EndPairsOf(*collider);
    }
    for (Joint* joint : impl_->joints) {
        auto& j = joint->state();
        if (j.constraint && (j.bodyA == &body || j.bodyB == &body)) {
            impl_->world.removeConstraint(j.constraint.get());
            j.constraint.reset();
            j.dirty = true;
        }
    }
    if (s.inWorld) {
        impl_->world.removeRigidBody(s.body.get());
    }
    std::erase(impl_->bodies, &body);
    std::erase(impl_->byDepth, &body);
    std::erase(impl_->arrivedBodies, &body);
    s.body.reset();
    s.compound.reset();
    s.actor = Actor();
    s.triggers.clear();
    s.world = nullptr;
    s.inWorld = false;
    // Colliders that pointed at the body become static (or join a body above)
    // now; no other collider's nearest body changes.
    std::vector<Rigidbody*> joined;
    std::vector<float>& key = impl_->colliderKey;
    for (Collider* collider : impl_->colliders) {
        if (collider->state().body != &body) {
            continue;
        }
        collider->state().body = nullptr;
        Rigidbody* nearest = NearestBody(*collider);
        BuildColliderKey(*collider, nearest, key);
        RebuildCollider(*collider, nearest, key);
        if (nearest && std::find(joined.begin(), joined.end(), nearest) == joined.end()) {
            joined.push_back(nearest);
        }
    }
    for (Rigidbody* nearest : joined) {
        ResyncBody(*nearest);
    }
}

void PhysicsWorld::AddJoint(Joint& joint) {
    auto& s = joint.state();
    s.world = this;
    s.dirty = true; // built by the next pass, or by joining arrivals (SyncDirtyJoints)
    impl_->arrivals = true;
    s.broken = false;
    impl_->joints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    auto& s = joint.state();
    if (s.world != this) {
        return;
    }
    if (s.constraint) {
        impl_->world.removeConstraint(s.constraint.get());
        s.constraint.reset();
    }
    s.world = nullptr;
    std::erase(impl_->joints, &joint);
}

// --- pending changes ----------------------------------------------------------

void PhysicsWorld::ApplyPendingChanges() {
    Impl& impl = *impl_;
    structureDirty_ = false;
    impl.arrivedColliders.clear();
    impl.arrivedBodies.clear();
    impl.arrivals = false;
    std::vector<float>& key = impl.colliderKey;
    for (Collider* collider : impl.colliders) {
        auto& s = collider->state();
        Rigidbody* body = impl.topologyDirty || s.dirty ? NearestBody(*collider) : s.body;
        BuildColliderKey(*collider, body, key);
        if (s.dirty || body != s.body || key != s.key) {
            RebuildCollider(*collider, body, key);
        }
    }
    impl.topologyDirty = false;
    for (Rigidbody* body : impl.bodies) {
        SyncBody(*body);
    }
    if (impl.orderDirty) {
        impl.byDepth = impl.bodies;
        for (Rigidbody* body : impl.bodies) {
            body->state().depth = Depth(body->transform());
        }
        std::stable_sort(impl.byDepth.begin(), impl.byDepth.end(),
                         [](const Rigidbody* a, const Rigidbody* b) {
                             return a->state().depth < b->state().depth;
                         });
        impl.orderDirty = false;
    }
    int iterations = 1;
    for (Rigidbody* body : impl.bodies) {
        iterations = std::max(iterations, body->solverIterations);
    }
    impl.world.getSolverInfo().m_numIterations = iterations * kSweepsPerIteration;
    for (Joint* joint : impl.joints) {
        SyncJoint(*joint);
    }
}

void PhysicsWorld::RebuildCollider(Collider& collider, Rigidbody* body,
                                   const std::vector<float>& key) {
    Impl& impl = *impl_;
    auto& s = collider.state();
    if (s.inWorld) {
        impl.RemoveFromWorld(*s.object);
        s.inWorld = false;
    }
    if (s.body) {
        s.body->state().shapeDirty = true;
    }
    if (body) {
        body->state().shapeDirty = true;
    }
    s.body = body;
    s.key = key;
    s.dirty = false;
    s.object.reset();
    try {
        s.shape = collider.CreateShape(Abs(collider.transform().lossyScale()));
    } catch (const std::invalid_argument& error) {
        Log::Error(std::string(collider.GetType().name()) + " on '" + collider.name() +
                   "': " + error.what());
        s.shape.reset();
    }
    if (!s.shape || (body && !collider.isTrigger)) {
        return; // a solid collider of a body lives in the body's shape
    }
    const PhysicMaterial& material = PhysicMaterial::Find(collider.material);
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.actor = Actor();
    s.actor.body = body;
    s.actor.single = &collider;
    s.object->setUserPointer(&s.actor);
    s.object->setFriction(material.dynamicFriction);
    s.object->setRestitution(material.bounciness);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK | kFrictionAnchor;
    if (collider.isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (body) {
        // A trigger follows its body: kinematic-like, never asleep.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        s.object->setActivationState(DISABLE_DEACTIVATION);
        s.localPose = BodyFrame(*body).inverse() * ColliderPose(collider);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    s.object->setCollisionFlags(flags);
    s.object->setWorldTransform(body ? body->state().body->getWorldTransform() * s.localPose
                                     : ColliderPose(collider));
    const int layer = collider.sceneObject().layer();
    const bool collides = !body || body->detectCollisions;
    impl.world.addCollisionObject(
        s.object.get(), collides ? static_cast<int>(1u << layer) : 0,
        collides ? static_cast<int>(layerMasks_[static_cast<std::size_t>(layer)]) : 0);
    s.inWorld = true;
}

namespace {

float ValidOr(float value, float fallback, const Rigidbody& body, const char* field) {
    if (std::isfinite(value)) {
        return value;
    }
    Log::Error("Rigidbody on '" + body.name() + "': " + field + " must be finite; reverted");
    return fallback;
}

} // namespace

void PhysicsWorld::SyncBody(Rigidbody& rigidbody) {
    auto& s = rigidbody.state();
    rigidbody.mass =
        ValidOr(rigidbody.mass, s.applied.mass > 0.0f ? s.applied.mass : 1.0f, rigidbody, "mass");
    rigidbody.drag = std::max(0.0f, ValidOr(rigidbody.drag, 0.0f, rigidbody, "drag"));
    rigidbody.angularDrag =
        std::max(0.0f, ValidOr(rigidbody.angularDrag, 0.05f, rigidbody, "angularDrag"));
    detail::BodyState::Applied wanted;
    wanted.mass = std::max(rigidbody.mass, Rigidbody::kMinimumMass);
    wanted.kinematic = rigidbody.isKinematic;
    wanted.gravity = rigidbody.useGravity;
    wanted.constraints = rigidbody.constraints & kFreezeAll;
    wanted.ccd = static_cast<int>(rigidbody.collisionDetectionMode);
    wanted.collisions = rigidbody.detectCollisions;
    wanted.layer = rigidbody.sceneObject().layer();
    if (!s.shapeDirty && wanted == s.applied) {
        return;
    }
    btRigidBody& body = *s.body;
    if (s.inWorld) {
        impl_->world.removeRigidBody(&body);
        s.inWorld = false;
    }
    if (s.shapeDirty) {
        RebuildBodyShape(rigidbody);
    }
    btCollisionShape* shape = body.getCollisionShape();
    if (wanted.kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE ||
            (s.compound && s.compound->getNumChildShapes() == 0)) {
            inertia.setValue(0.1f, 0.1f, 0.1f); // a 1 m ball's
            inertia *= wanted.mass;
        } else {
            shape->calculateLocalInertia(wanted.mass, inertia);
        }
        body.setMassProps(wanted.mass, inertia);
        body.setCollisionFlags(
            body.getCollisionFlags() &
            ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
    }
    body.setCollisionFlags(body.getCollisionFlags() |
                           btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK | kFrictionAnchor);
    if (!wanted.collisions) {
        body.setCollisionFlags(body.getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() &
                               ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    body.updateInertiaTensor();
    const int c = wanted.constraints;
    body.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1,
                                   c & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1,
                                    c & kFreezeRotationZ ? 0 : 1));
    body.setFlags(wanted.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                 : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setDamping(0.0f, 0.0f); // drag is ours (pre-tick)
    float inner = 0.0f;
    for (Collider* collider : s.actor.children.empty() && s.actor.single
                                  ? std::vector<Collider*>{s.actor.single}
                                  : s.actor.children) {
        const float r = collider->InnerRadius(Abs(collider->transform().lossyScale()));
        inner = inner == 0.0f ? r : std::min(inner, r);
    }
    const bool continuous =
        wanted.ccd != static_cast<int>(CollisionDetectionMode::Discrete) && inner > 0.0f;
    body.setCcdMotionThreshold(continuous ? inner * 0.5f : 0.0f);
    body.setCcdSweptSphereRadius(continuous ? inner * 0.8f : 0.0f);
    const int layer = wanted.layer;
    impl_->world.addRigidBody(
        &body, wanted.collisions ? static_cast<int>(1u << layer) : 0,
        wanted.collisions ? static_cast<int>(layerMasks_[static_cast<std::size_t>(layer)]) : 0);
    if (!wanted.gravity) {
        body.setGravity(btVector3(0, 0, 0));
    }
    s.inWorld = true;
    s.applied = wanted;
}

void PhysicsWorld::ResyncBody(Rigidbody& body) {
    SyncBody(body);
    // Its joints' frames are relative to its centre of mass.
    SyncDirtyJoints();
}

void PhysicsWorld::SyncDirtyJoints() {
    for (Joint* joint : impl_->joints) {
        if (joint->state().dirty) {
            SyncJoint(*joint);
        }
    }
}

void PhysicsWorld::JoinArrivals() {
    Impl& impl = *impl_;
    std::vector<Rigidbody*> touched;
    const auto touch = [&](Rigidbody* body) {
        if (body && std::find(touched.begin(), touched.end(), body) == touched.end()) {
            touched.push_back(body);
        }
    };
    std::vector<float>& key = impl.colliderKey;
    const auto attach = [&](Collider& collider) {
        auto& s = collider.state();
        Rigidbody* body = NearestBody(collider);
        BuildColliderKey(collider, body, key);
        if (s.dirty || body != s.body || key != s.key) {
            touch(s.body); // it loses the collider
            RebuildCollider(collider, body, key);
        }
        touch(body);
    };
    // A new body takes the colliders below it from the body above, if any.
    for (Rigidbody* body : impl.arrivedBodies) {
        touch(body);
        for (Collider* collider : body->GetComponentsInChildren<Collider>()) {
            if (collider->state().world == this) {
                attach(*collider);
            }
        }
        body->state().depth = Depth(body->transform());
        const auto deeper = std::upper_bound(
            impl.byDepth.begin(), impl.byDepth.end(), body->state().depth,
            [](int depth, const Rigidbody* other) { return depth < other->state().depth; });
        impl.byDepth.insert(deeper, body);
    }
    for (Collider* collider : impl.arrivedColliders) {
        attach(*collider);
    }
    for (Rigidbody* body : touched) {
        SyncBody(*body);
    }
    SyncDirtyJoints();
    impl.arrivedColliders.clear();
    impl.arrivedBodies.clear();
    impl.arrivals = false;
    impl.topologyDirty = false;
    impl.orderDirty = false;
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& rigidbody) {
    auto& s = rigidbody.state();
    ShowExactPose(rigidbody); // the frame below is read from the transform
    std::vector<Collider*> solids;
    s.triggers.clear();
    for (Collider* collider : rigidbody.GetComponentsInChildren<Collider>()) {
        const auto& cs = collider->state();
        if (cs.world != this || cs.body != &rigidbody || !cs.shape) {
            continue;
        }
        (collider->isTrigger ? s.triggers : solids).push_back(collider);
    }
    const Transform& t = rigidbody.transform();
    const Quaternion rotation = t.rotation();
    const Quaternion inverse = Quaternion::Inverse(rotation);
    if (s.explicitCenterOfMass) {
        s.comOffset = inverse * (t.TransformPoint(*s.explicitCenterOfMass) - t.position());
    } else {
        Vector3 sum;
        float volume = 0.0f;
        for (Collider* collider : solids) {
            const float v =
                std::max(collider->Volume(Abs(collider->transform().lossyScale())), 1e-9f);
            sum += (collider->transform().TransformPoint(collider->center) - t.position()) * v;
            volume += v;
        }
        s.comOffset = volume > 0.0f ? inverse * (sum / volume) : Vector3();
    }
    const btTransform frame = BodyFrame(rigidbody);
    const btTransform toBody = frame.inverse();
    s.actor.children.clear();
    s.actor.single = nullptr;
    s.compound.reset();
    btCollisionShape* shape = s.empty.get();
    if (solids.size() == 1 && (toBody * ColliderPose(*solids[0])).getOrigin().length2() < 1e-12f &&
        Quaternion::Angle(FromBt((toBody * ColliderPose(*solids[0])).getRotation()),
                          Quaternion::identity()) < 1e-3f) {
        solids[0]->state().localPose = btTransform::getIdentity();
        s.actor.single = solids[0];
        shape = solids[0]->state().shape.get();
    } else if (!solids.empty()) {
        s.compound = std::make_unique<btCompoundShape>(solids.size() > 8);
        for (Collider* collider : solids) {
            collider->state().localPose = toBody * ColliderPose(*collider);
            s.compound->addChildShape(collider->state().localPose, collider->state().shape.get());
        }
        s.actor.children = solids;
        shape = s.compound.get();
    }
    for (Collider* collider : s.triggers) {
        collider->state().localPose = toBody * ColliderPose(*collider);
    }
    const PhysicMaterial& material = PhysicMaterial::Find(
        solids.empty() ? std::string_view() : std::string_view(solids[0]->material));
    s.body->setFriction(material.dynamicFriction);
    s.body->setRestitution(material.bounciness);
    s.body->setCollisionShape(shape);
    s.body->setWorldTransform(frame);
    s.body->setInterpolationWorldTransform(frame);
    s.previousPose = frame;
    s.shapeDirty = false;
    for (Joint* joint : impl_->joints) {
        if (joint->state().bodyA == &rigidbody || joint->state().bodyB == &rigidbody) {
            joint->state().dirty = true; // frames are relative to the centre of mass
        }
    }
}

// --- transforms ---------------------------------------------------------------

void PhysicsWorld::SyncToBullet() {
    if (structureDirty_) {
        ApplyPendingChanges();
    } else if (impl_->arrivals) {
        JoinArrivals();
    }
    if (syncedFrame_ != Time::frameCount() || syncedFixedTime_ != Time::fixedTime()) {
        PushTransforms();
    }
}

void PhysicsWorld::SyncTransforms() {
    ApplyPendingChanges();
    PushTransforms();
}

void PhysicsWorld::PushTransforms() {
    Impl& impl = *impl_;
    syncedFrame_ = Time::frameCount();
    syncedFixedTime_ = Time::fixedTime();
    for (Rigidbody* rigidbody : impl.byDepth) {
        auto& s = rigidbody->state();
        if (!s.inWorld) {
            continue;
        }
        btRigidBody& body = *s.body;
        Transform& t = rigidbody->transform();
        if (s.movePosition || s.moveRotation) {
            const Quaternion rotation =
                s.moveRotation.value_or(FromBt(body.getWorldTransform().getRotation()));
            const btTransform& current = body.getWorldTransform();
            const Vector3 position = s.movePosition.value_or(
                FromBt(current.getOrigin()) - FromBt(current.getRotation()) * s.comOffset);
            const btTransform target = ToBt(position + rotation * s.comOffset, rotation);
            body.setWorldTransform(target);
            if (!rigidbody->isKinematic) {
                body.setInterpolationWorldTransform(target);
                body.activate(true);
            }
            impl.world.updateSingleAabb(&body);
        } else if (t.hasChanged() && !SamePose(BodyFrame(*rigidbody), body.getWorldTransform())) {
            const btTransform frame = BodyFrame(*rigidbody);
            body.setWorldTransform(frame);
            body.setInterpolationWorldTransform(frame);
            s.previousPose = frame; // a teleport is not smoothed
            s.showsDrawnPose = false;
            if (!rigidbody->isKinematic) {
                body.activate(true);
            }
            impl.world.updateSingleAabb(&body);
        }
        t.SetHasChanged(false);
        // A collider child moved against its body reshapes the body.
        const btTransform toBody =
            (s.showsDrawnPose ? BodyFrame(*rigidbody) : body.getWorldTransform()).inverse();
        for (Collider* collider : s.actor.children) {
            Transform& ct = collider->transform();
            if (&ct != &t && ct.hasChanged()) {
                const btTransform pose = toBody * ColliderPose(*collider);
                if ((pose.getOrigin() - collider->state().localPose.getOrigin()).length2() >
                        1e-10f ||
                    pose.getRotation().angleShortestPath(
                        collider->state().localPose.getRotation()) > 1e-4f) {
                    s.shapeDirty = true;
                }
                ct.SetHasChanged(false);
            }
        }
        if (s.shapeDirty) {
            SyncBody(*rigidbody);
        }
    }
    for (Collider* collider : impl.colliders) {
        auto& s = collider->state();
        if (s.inWorld && !s.body && collider->transform().hasChanged()) {
            s.object->setWorldTransform(ColliderPose(*collider));
            impl.world.updateSingleAabb(s.object.get());
            collider->transform().SetHasChanged(false);
        }
    }
    MoveTriggers();
}

void PhysicsWorld::MoveTriggers() {
    for (Rigidbody* rigidbody : impl_->bodies) {
        const auto& s = rigidbody->state();
        for (Collider* trigger : s.triggers) {
            auto& ts = trigger->state();
            if (ts.inWorld) {
                ts.object->setWorldTransform(s.body->getWorldTransform() * ts.localPose);
                impl_->world.updateSingleAabb(ts.object.get());
            }
        }
    }
}

void PhysicsWorld::PullTransforms() {
    for (Rigidbody* rigidbody : impl_->byDepth) {
        auto& s = rigidbody->state();
        if (!s.inWorld) {
            continue;
        }
        const bool moved = s.movePosition || s.moveRotation;
        s.movePosition.reset();
        s.moveRotation.reset();
        const bool still = rigidbody->isKinematic
                               ? !moved
                               : s.body->getActivationState() == ISLAND_SLEEPING && !s.wasAwake;
        if (still && !s.showsDrawnPose) {
            continue;
        }
        s.wasAwake = s.body->getActivationState() != ISLAND_SLEEPING;
        WritePose(*rigidbody, s.body->getWorldTransform());
    }
    MoveTriggers();
}

void PhysicsWorld::WritePose(Rigidbody& rigidbody, const btTransform& frame) {
    auto& s = rigidbody.state();
    const Quaternion rotation = FromBt(frame.getRotation());
    Transform& t = rigidbody.transform();
    t.SetPositionAndRotation(FromBt(frame.getOrigin()) - rotation * s.comOffset, rotation);
    t.SetHasChanged(false);
    for (Collider* collider : s.actor.children) {
        collider->transform().SetHasChanged(false);
    }
    for (Collider* collider : s.triggers) {
        collider->transform().SetHasChanged(false);
    }
    s.showsDrawnPose = false;
}

void PhysicsWorld::ShowExactPose(Rigidbody& rigidbody) {
    auto& s = rigidbody.state();
    if (s.showsDrawnPose && s.inWorld && !rigidbody.transform().hasChanged()) {
        WritePose(rigidbody, s.body->getWorldTransform());
    }
    s.showsDrawnPose = false;
}

void PhysicsWorld::RememberPoses() {
    for (Rigidbody* rigidbody : impl_->bodies) {
        auto& s = rigidbody->state();
        if (s.inWorld && rigidbody->interpolation != RigidbodyInterpolation::None) {
            s.previousPose = s.body->getWorldTransform();
        }
    }
}

void PhysicsWorld::ShowDrawnPoses(float fraction) {
    for (Rigidbody* rigidbody : impl_->byDepth) {
        auto& s = rigidbody->state();
        // A transform moved by code keeps its pose: the next step teleports the body there.
        if (!s.inWorld || rigidbody->interpolation == RigidbodyInterpolation::None ||
            rigidbody->transform().hasChanged()) {
            continue;
        }
        const btRigidBody& body = *s.body;
        const btTransform& current = body.getWorldTransform();
        btTransform drawn = current;
        if (rigidbody->interpolation == RigidbodyInterpolation::Interpolate) {
            drawn.setOrigin(s.previousPose.getOrigin().lerp(current.getOrigin(), fraction));
            drawn.setRotation(s.previousPose.getRotation().slerp(current.getRotation(), fraction));
        } else if (body.isActive()) {
            btTransformUtil::integrateTransform(current, body.getLinearVelocity(),
                                                body.getAngularVelocity(), fraction * lastStep_,
                                                drawn);
        }
        WritePose(*rigidbody, drawn);
        s.showsDrawnPose = true;
    }
}

// --- stepping -----------------------------------------------------------------

void PhysicsWorld::FixedStep(World&) {
    if (autoSimulation) {
        Simulate(Time::fixedDeltaTime());
    }
}

void PhysicsWorld::PointerEvents(World& world) {
    // Manual stepping has no accumulator to smooth by.
    if (autoSimulation) {
        ShowDrawnPoses(world.fixedStepFraction());
    }
}

void PhysicsWorld::Simulate(float step) {
    if (!std::isfinite(step) || step <= 0.0f) {
        throw std::invalid_argument("step must be finite and > 0");
    }
    lastStep_ = step;
    RememberPoses();
    ApplyPendingChanges();
    PushTransforms();
    impl_->world.stepSimulation(step, 0, step);
    CheckJointBreaks();
    ProjectJoints();
    PullTransforms();
    DeliverContacts();
    DeliverJointBreaks();
}

// --- contacts -----------------------------------------------------------------

namespace {

Vector3 PointVelocity(const Rigidbody* body, const btVector3& point) {
    if (!body) {
        return Vector3();
    }
    const auto& s = body->state();
    return FromBt(s.preLinear + s.preAngular.cross(point - s.preCenter));
}

// Components of the collider's object and, when its body sits on another object, of that one.
void ReceiversOf(const Collider& collider, std::vector<Ref<Component>>& receivers) {
    receivers.clear();
    const auto add = [&](const SceneObject& object) {
        for (const auto& component : object.components()) {
            receivers.emplace_back(component.get());
        }
    };
    add(collider.sceneObject());
    const Rigidbody* body = collider.attachedRigidbody();
    if (body && &body->sceneObject() != &collider.sceneObject()) {
        add(body->sceneObject());
    }
}

} // namespace

void PhysicsWorld::UpdatePairs() {
    Impl& impl = *impl_;
    for (auto& [key, pair] : impl.pairs) {
        pair.seen = false;
        pair.contacts.clear();
        pair.impulse = Vector3();
    }
    btDispatcher& dispatcher = *impl.world.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const Actor* actor0 = ActorOf(manifold.getBody0());
        const Actor* actor1 = ActorOf(manifold.getBody1());
        if (!actor0 || !actor1) {
            continue;
        }
        Impl::Pair* pair = nullptr; // a manifold's points mostly share one: looked up once
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            Collider* c0 = actor0->ColliderAt(point.m_index0);
            Collider* c1 = actor1->ColliderAt(point.m_index1);
            if (!c0 || !c1 || c0 == c1) {
                continue;
            }
            const bool swap = c1->instanceId() < c0->instanceId();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            if (!pair || pair->a != a || pair->b != b) {
                pair = &impl.pairs[{a->instanceId(), b->instanceId()}];
                if (!pair->a) {
                    pair->a = a;
                    pair->b = b;
                    pair->trigger = a->isTrigger || b->isTrigger;
                    a->state().partners.push_back(b);
                    b->state().partners.push_back(a);
                }
            }
            const btVector3 mid =
                (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            // m_normalWorldOnB points from body 1 towards body 0.
            const Vector3 normalA =
                swap ? -FromBt(point.m_normalWorldOnB) : FromBt(point.m_normalWorldOnB);
            if (!pair->seen) {
                pair->seen = true;
                const Rigidbody* bodyA = (swap ? actor1 : actor0)->body;
                const Rigidbody* bodyB = (swap ? actor0 : actor1)->body;
                pair->current = PointVelocity(bodyB, mid) - PointVelocity(bodyA, mid);
            }
            if (point.getDistance() <= kTouchSlop) {
                pair->contacts.push_back({FromBt(mid), normalA, point.getDistance(), a, b});
                pair->impulse += normalA * point.getAppliedImpulse();
            }
        }
    }
}

void PhysicsWorld::DeliverContacts() {
    UpdatePairs();
    std::vector<ContactEvent> events;
    auto& pairs = impl_->pairs;
    for (auto it = pairs.begin(); it != pairs.end();) {
        Impl::Pair& pair = it->second;
        const bool touching = pair.seen && !pair.contacts.empty();
        const auto add = [&](ContactEventKind kind, const Vector3& relativeVelocity) {
            events.push_back({kind, Ref<Collider>(pair.a), Ref<Collider>(pair.b), pair.contacts,
                              relativeVelocity, pair.impulse});
        };
        if (touching && !pair.touching) {
            // The solver already slowed the approach in the step before the
            // touch (a predictive contact), so that step's velocity is the impact's.
            add(pair.trigger ? ContactEventKind::TriggerEnter : ContactEventKind::Enter,
                pair.approachValid ? pair.approach : pair.current);
        } else if (touching && !pair.trigger) {
            add(ContactEventKind::Stay, pair.current);
        } else if (!touching && pair.touching) {
            add(pair.trigger ? ContactEventKind::TriggerExit : ContactEventKind::Exit,
                pair.current);
        }
        pair.touching = touching;
        pair.approachValid = pair.seen && !touching;
        pair.approach = pair.current;
        if (pair.seen) {
            ++it;
            continue;
        }
        std::erase(pair.a->state().partners, pair.b);
        std::erase(pair.b->state().partners, pair.a);
        it = pairs.erase(it);
    }
    Dispatch(events);
}

void PhysicsWorld::EndPairsOf(Collider& collider) {
    const std::vector<Collider*> partners = std::move(collider.state().partners);
    collider.state().partners.clear();
    if (partners.empty()) {
        return;
    }
    std::vector<Impl::PairKey> keys;
    keys.reserve(partners.size());
    for (Collider* other : partners) {
        keys.push_back(Impl::KeyOf(collider, *other));
        std::erase(other->state().partners, &collider);
    }
    std::sort(keys.begin(), keys.end()); // the table's order, as a step delivers
    std::vector<ContactEvent> events;
    auto& pairs = impl_->pairs;
    for (const Impl::PairKey& key : keys) {
        const auto it = pairs.find(key);
        assert(it != pairs.end() && "every partner names a pair of the contact table");
        const Impl::Pair& pair = it->second;
        if (pair.touching) {
            events.push_back({pair.trigger ? ContactEventKind::TriggerExit : ContactEventKind::Exit,
                              Ref<Collider>(pair.a),
                              Ref<Collider>(pair.b),
                              {},
                              Vector3(),
                              Vector3()});
        }
        pairs.erase(it);
    }
    Dispatch(events);
}

void PhysicsWorld::Dispatch(const std::vector<ContactEvent>& events) {
    // Reused from event to event; handlers may dispatch again, which uses its own.
    std::vector<Ref<Component>> receivers;
    Collision collision;
    for (const ContactEvent& event : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? event.a : event.b).get();
            Collider* other = (side == 0 ? event.b : event.a).get();
            if (!self || !other) {
                break; // destroyed by an earlier handler
            }
            const bool trigger = event.kind == ContactEventKind::TriggerEnter ||
                                 event.kind == ContactEventKind::TriggerExit;
            if (!trigger) {
                collision.collider = other;
                collision.rigidbody = other->attachedRigidbody();
                collision.gameObject = collision.rigidbody ? &collision.rigidbody->sceneObject()
                                                           : &other->sceneObject();
                collision.transform = &collision.gameObject->transform();
                const float sign = side == 0 ? 1.0f : -1.0f;
                collision.relativeVelocity = event.relativeVelocity * sign;
                collision.impulse = event.impulse * sign;
                collision.contacts = event.contacts;
                for (ContactPoint& point : collision.contacts) {
                    point.normal *= sign;
                    point.thisCollider = self;
                    point.otherCollider = other;
                }
            }
            ReceiversOf(*self, receivers);
            for (const Ref<Component>& ref : receivers) {
                Component* receiver = ref.get();
                if (!receiver || !Receives(*receiver) || !(side == 0 ? event.b : event.a)) {
                    continue;
                }
                switch (event.kind) {
                case ContactEventKind::Enter:
                    Scene::Call(*receiver, "OnCollisionEnter",
                                [&] { receiver->OnCollisionEnter(collision); });
                    break;
                case ContactEventKind::Stay:
                    Scene::Call(*receiver, "OnCollisionStay",
                                [&] { receiver->OnCollisionStay(collision); });
                    break;
                case ContactEventKind::Exit:
                    Scene::Call(*receiver, "OnCollisionExit",
                                [&] { receiver->OnCollisionExit(collision); });
                    break;
                case ContactEventKind::TriggerEnter:
                    Scene::Call(*receiver, "OnTriggerEnter",
                                [&] { receiver->OnTriggerEnter(*other); });
                    break;
                case ContactEventKind::TriggerExit:
                    Scene::Call(*receiver, "OnTriggerExit",
                                [&] { receiver->OnTriggerExit(*other); });
                    break;
                }
            }
        }
    }
}

// --- joints -------------------------------------------------------------------

namespace {

// Bullet's own error reduction per step, and the softer one without preprocessing.
constexpr float kJointErp = 0.2f;
constexpr float kSoftJointErp = 0.1f;

void ConfigureJoint(const Joint& joint, btGeneric6DofSpring2Constraint& constraint) {
    joint.Configure(constraint);
    for (int axis = 0; axis < 6; ++axis) {
        constraint.setParam(BT_CONSTRAINT_STOP_ERP,
                            joint.enablePreprocessing ? kJointErp : kSoftJointErp, axis);
    }
}

void BuildJointKey(const Joint& joint, std::vector<float>& key) {
    key.clear();
    key.push_back(joint.enablePreprocessing ? 1.0f : 0.0f);
    joint.AppendKey(key);
}

// The values the constraint's frames are built from.
void BuildFrameKey(const Joint& joint, std::vector<float>& key) {
    const Vector3 second = joint.secondAxis();
    key.clear();
    key.insert(key.end(),
               {joint.anchor.x, joint.anchor.y, joint.anchor.z, joint.axis.x, joint.axis.y,
                joint.axis.z, second.x, second.y, second.z, joint.enableCollision ? 1.0f : 0.0f});
    if (!joint.autoConfigureConnectedAnchor) {
        key.insert(key.end(),
                   {joint.connectedAnchor.x, joint.connectedAnchor.y, joint.connectedAnchor.z});
    }
}

} // namespace

void PhysicsWorld::SyncJoint(Joint& joint) {
    auto& s = joint.state();
    if (s.broken) {
        return;
    }
    Rigidbody* a = joint.GetComponent<Rigidbody>();
    Rigidbody* b = joint.connectedBody.get();
    const bool ready = a && a->state().inWorld && (!b || (b->state().inWorld && b != a));
    if (!ready) {
        if (s.constraint) {
            impl_->world.removeConstraint(s.constraint.get());
            s.constraint.reset();
        }
        return;
    }
    std::vector<float>& key = impl_->jointKey;
    BuildFrameKey(joint, key);
    if (s.dirty || !s.constraint || s.bodyA != a || s.bodyB != b || key != s.frameKey) {
        s.bodyA = a;
        s.bodyB = b;
        s.frameKey = key;
        BuildJoint(joint);
    }
    BuildJointKey(joint, key);
    if (key != s.key) {
        ConfigureJoint(joint, *s.constraint);
        s.key = key;
        // A new target or limit must move bodies that fell asleep.
        a->state().body->activate(true);
        if (b) {
            b->state().body->activate(true);
        }
    }
}

void PhysicsWorld::BuildJoint(Joint& joint) {
    auto& s = joint.state();
    if (s.constraint) {
        impl_->world.removeConstraint(s.constraint.get());
    }
    Rigidbody& a = *s.bodyA;
    // The frames are read from the transforms: they must show the exact poses.
    ShowExactPose(a);
    if (s.bodyB) {
        ShowExactPose(*s.bodyB);
    }
    const Transform& ta = a.transform();
    const Vector3 anchor = ta.TransformPoint(joint.anchor);
    Vector3 x = ta.rotation() * joint.axis;
    Vector3 y = ta.rotation() * joint.secondAxis();
    Vector3::OrthoNormalize(x, y);
    const Vector3 z = Vector3::Cross(x, y);
    const btTransform jointWorld(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z),
                                 ToBt(anchor));
    btTransform connectedWorld = jointWorld;
    if (joint.autoConfigureConnectedAnchor) {
        joint.connectedAnchor =
            s.bodyB ? s.bodyB->transform().InverseTransformPoint(anchor) : anchor;
    } else {
        connectedWorld.setOrigin(
            ToBt(s.bodyB ? s.bodyB->transform().TransformPoint(joint.connectedAnchor)
                         : joint.connectedAnchor));
    }
    btRigidBody& rbA = *a.state().body;
    btRigidBody& rbB = s.bodyB ? *s.bodyB->state().body : btTypedConstraint::getFixedBody();
    s.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        rbA, rbB, rbA.getWorldTransform().inverse() * jointWorld,
        rbB.getWorldTransform().inverse() * connectedWorld, RO_XYZ);
    s.constraint->setJointFeedback(&s.feedback);
    s.constraint->enableFeedback(true);
    s.constraint->setOverrideNumSolverIterations(a.solverIterations * kSweepsPerIteration);
    ConfigureJoint(joint, *s.constraint);
    BuildJointKey(joint, s.key);
    impl_->world.addConstraint(s.constraint.get(), !joint.enableCollision);
    s.dirty = false;
    s.force = Vector3();
    s.torque = Vector3();
    rbA.activate(true);
}

void PhysicsWorld::CheckJointBreaks() {
    for (Joint* joint : impl_->joints) {
        auto& s = joint->state();
        if (!s.constraint) {
            continue;
        }
        const btRigidBody& rbA = *s.bodyA->state().body;
        const btVector3 force = s.feedback.m_appliedForceBodyA;
        const btVector3 anchor =
            rbA.getWorldTransform() * s.constraint->getFrameOffsetA().getOrigin();
        const btVector3 torque =
            s.feedback.m_appliedTorqueBodyA - (anchor - rbA.getCenterOfMassPosition()).cross(force);
        s.force = FromBt(force);
        s.torque = FromBt(torque);
        if (force.length() > joint->breakForce || torque.length() > joint->breakTorque) {
            impl_->world.removeConstraint(s.constraint.get());
            s.constraint.reset();
            s.broken = true;
            impl_->breaks.push_back({Ref<Joint>(joint), joint->breakForce});
        }
    }
}

void PhysicsWorld::ProjectJoints() {
    for (const Joint* joint : impl_->joints) {
        const auto& s = joint->state();
        if (s.constraint && joint->Project(*s.constraint)) {
            impl_->world.updateSingleAabb(&s.constraint->getRigidBodyA());
        }
    }
}

void PhysicsWorld::DeliverJointBreaks() {
    auto breaks = std::move(impl_->breaks);
    impl_->breaks.clear();
    for (const JointBreak& broken : breaks) {
        Joint* joint = broken.joint.get();
        if (!joint) {
            continue;
        }
        std::vector<Ref<Component>> receivers;
        for (const auto& component : joint->sceneObject().components()) {
            receivers.emplace_back(component.get());
        }
        for (const Ref<Component>& ref : receivers) {
            if (Component* receiver = ref.get(); receiver && Receives(*receiver)) {
                Scene::Call(*receiver, "OnJointBreak",
                            [&] { receiver->OnJointBreak(broken.breakForce); });
            }
        }
        if (Joint* still = broken.joint.get()) {
            still->scene().Destroy(*still);
        }
    }
}

// --- queries ------------------------------------------------------------------

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
    case QueryTriggerInteraction::Ignore:
        return false;
    case QueryTriggerInteraction::Collide:
        return true;
    case QueryTriggerInteraction::UseGlobal:
        break;
    }
    return queriesHitTriggers;
}

std::vector<RaycastHit> PhysicsWorld::Cast(const Vector3& origin, float radius,
                                           const Vector3& direction, float maxDistance,
                                           std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers, bool all) {
    CheckFinite(origin, "origin");
    CheckFinite(direction, "direction");
    if (std::isnan(maxDistance)) {
        throw std::invalid_argument("maxDistance must not be NaN");
    }
    const Vector3 unit = direction.normalized();
    const float length = std::min(maxDistance, kInfiniteDistance);
    if (unit == Vector3::zero() || length <= 0.0f) {
        return {};
    }
    SyncToBullet();
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    const QueryFilter filter{layerMask, HitsTriggers(triggers)};
    std::vector<RaycastHit> hits;
    if (radius < 0.0f) {
        RayCollector callback;
        callback.filter = filter;
        callback.from = from;
        callback.to = to;
        callback.length = length;
        callback.all = all;
        impl_->world.rayTest(from, to, callback);
        hits = std::move(callback.hits);
    } else {
        btSphereShape sphere(radius);
        SweepCollector callback;
        callback.filter = filter;
        callback.length = length;
        callback.all = all;
        callback.startInside = Overlap(sphere, origin, Quaternion::identity(), layerMask, triggers);
        const btQuaternion identity = btQuaternion::getIdentity();
        impl_->world.convexSweepTest(&sphere, btTransform(identity, from),
                                     btTransform(identity, to), callback);
        hits = std::move(callback.hits);
    }
    if (all) {
        SortHits(hits);
    }
    return hits;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    const auto hits = Cast(origin, -1.0f, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) {
        return false;
    }
    if (hit) {
        *hit = hits.front();
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    return Cast(origin, -1.0f, direction, maxDistance, layerMask, triggers, true);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              RaycastHit* hit, float maxDistance, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        throw std::invalid_argument("radius must be finite and >= 0");
    }
    const auto hits = Cast(origin, radius, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) {
        return false;
    }
    if (hit) {
        *hit = hits.front();
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius,
                                                    const Vector3& direction, float maxDistance,
                                                    std::uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        throw std::invalid_argument("radius must be finite and >= 0");
    }
    return Cast(origin, radius, direction, maxDistance, layerMask, triggers, true);
}

std::vector<Collider*> PhysicsWorld::Overlap(btCollisionShape& shape, const Vector3& center,
                                             const Quaternion& rotation, std::uint32_t layerMask,
                                             QueryTriggerInteraction triggers) {
    CheckFinite(center, "center");
    SyncToBullet();
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBt(center, rotation));
    OverlapCollector callback;
    callback.filter = {layerMask, HitsTriggers(triggers)};
    callback.query = &query;
    impl_->world.contactTest(&query, callback);
    SortColliders(callback.found);
    return callback.found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        throw std::invalid_argument("radius must be finite and >= 0");
    }
    btSphereShape sphere(radius);
    return Overlap(sphere, center, Quaternion::identity(), layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation,
                                                std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    CheckFinite(halfExtents, "halfExtents");
    if (halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f) {
        throw std::invalid_argument("halfExtents must be >= 0");
    }
    btBoxShape box(ToBt(halfExtents));
    return Overlap(box, center, orientation.normalized(), layerMask, triggers);
}

namespace {

// A collider's pose as Bullet holds it (its body's frame, or its own object's).
btTransform LivePose(const Collider& collider) {
    const auto& s = collider.state();
    if (s.body && !s.object) {
        return s.body->state().body->getWorldTransform() * s.localPose;
    }
    return s.object ? s.object->getWorldTransform() : ColliderPose(collider);
}

} // namespace

Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, const Vector3& point) {
    CheckFinite(point, "position");
    SyncToBullet();
    const auto& s = collider.state();
    if (!s.shape) {
        return point;
    }
    btSphereShape dot(0.0f);
    btCollisionObject probe;
    probe.setCollisionShape(&dot);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(point)));
    btCollisionObject target;
    target.setCollisionShape(s.shape.get());
    target.setWorldTransform(LivePose(collider));
    ClosestPointCollector callback;
    callback.query = &probe;
    callback.m_closestDistanceThreshold = kInfiniteDistance;
    impl_->world.contactPairTest(&probe, &target, callback);
    return callback.hit && callback.distance > 0.0f ? FromBt(callback.point) : point;
}

bool PhysicsWorld::RaycastCollider(const Collider& collider, const Vector3& origin,
                                   const Vector3& direction, RaycastHit& hit, float maxDistance) {
    CheckFinite(origin, "origin");
    CheckFinite(direction, "direction");
    const Vector3 unit = direction.normalized();
    const float length = std::min(maxDistance, kInfiniteDistance);
    const auto& s = collider.state();
    if (unit == Vector3::zero() || !(length > 0.0f)) {
        return false;
    }
    SyncToBullet();
    if (!s.shape) {
        return false;
    }
    btCollisionObject target;
    target.setCollisionShape(s.shape.get());
    target.setWorldTransform(LivePose(collider));
    Actor actor;
    actor.single = const_cast<Collider*>(&collider);
    target.setUserPointer(&actor);
    RayCollector callback;
    callback.filter = {0xFFFFFFFFu, true};
    callback.from = ToBt(origin);
    callback.to = ToBt(origin + unit * length);
    callback.length = length;
    callback.all = false;
    const btQuaternion identity = btQuaternion::getIdentity();
    btCollisionWorld::rayTestSingle(btTransform(identity, callback.from),
                                    btTransform(identity, callback.to), &target, s.shape.get(),
                                    target.getWorldTransform(), callback);
    if (callback.hits.empty()) {
        return false;
    }
    hit = callback.hits.front();
    return true;
}

Bounds PhysicsWorld::ColliderBounds(const Collider& collider) {
    SyncToBullet();
    const auto& s = collider.state();
    if (!s.shape) {
        return Bounds(collider.transform().TransformPoint(collider.center), Vector3());
    }
    btVector3 min, max;
    s.shape->getAabb(LivePose(collider), min, max);
    Bounds bounds;
    bounds.SetMinMax(FromBt(min), FromBt(max));
    return bounds;
}

PhysicsDebugView PhysicsWorld::debugView() {
    SyncToBullet();
    PhysicsDebugView view;
    for (const Rigidbody* body : impl_->bodies) {
        if (body->state().inWorld) {
            ++view.bodies;
            view.activeBodies += !body->isKinematic && body->state().body->isActive() ? 1 : 0;
        }
    }
    for (const Collider* collider : impl_->colliders) {
        const auto& s = collider->state();
        view.triggers += s.inWorld && collider->isTrigger ? 1 : 0;
        view.staticColliders += s.inWorld && !collider->isTrigger ? 1 : 0;
    }
    for (const auto& [key, pair] : impl_->pairs) {
        view.contacts += pair.touching && !pair.trigger ? 1 : 0;
        view.triggerPairs += pair.touching && pair.trigger ? 1 : 0;
    }
    view.constraints = impl_->world.getNumConstraints();
    return view;
}

} // namespace engine
