// Queries: casts and overlaps against the world, filtered by each hit
// collider's layer and the trigger option, and the per-collider queries.

#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;
using detail::Actor;
using detail::ActorOf;
using detail::CheckFinite;
using detail::ColliderPose;
using detail::StateOf;

namespace {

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

} // namespace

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
    const auto& s = StateOf(collider);
    if (s.body && !s.object) {
        return StateOf(*s.body).body->getWorldTransform() * s.localPose;
    }
    return s.object ? s.object->getWorldTransform() : ColliderPose(collider);
}

} // namespace

Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, const Vector3& point) {
    CheckFinite(point, "position");
    SyncToBullet();
    const auto& s = StateOf(collider);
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
    const auto& s = StateOf(collider);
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
    const auto& s = StateOf(collider);
    if (!s.shape) {
        return Bounds(collider.transform().TransformPoint(collider.center), Vector3());
    }
    btVector3 min, max;
    s.shape->getAabb(LivePose(collider), min, max);
    Bounds bounds;
    bounds.SetMinMax(FromBt(min), FromBt(max));
    return bounds;
}

} // namespace engine
