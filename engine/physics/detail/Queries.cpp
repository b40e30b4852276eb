// Queries: casts and overlaps against the world, filtered by each hit
// collider's layer and the trigger option, and the per-collider queries.

#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <optional>

#include <LinearMath/btAabbUtil2.h>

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
        // Objects without an actor have no collider to report, and an object without contact
        // response is a trigger, which passes only when hitTriggers is set.
        if (!actor || !(hitTriggers || object->hasContactResponse())) {
            return false;
        }
        // The object's own group bits settle most cases without a walk over the children. An
        // object with no children and no matching bit falls through to any_of on an empty range,
        // which is false.
        if (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) {
            return true;
        }
        return std::any_of(actor->children.begin(), actor->children.end(),
                           [this](const Collider* child) { return Accepts(*child); });
    }
    bool Accepts(const Collider& collider) const {
        // Bit n of the mask stands for layer n: layer 3 gives 1 << 3 = 8, so a mask of 8 or 12
        // accepts it and a mask of 4 does not.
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
    // The normal is brought to unit length here; the distance is taken as the caller worked it
    // out.
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.collider = &collider;
    hit.rigidbody = collider.attachedRigidbody();
    // A collider on a body reports the body's transform, which may belong to a parent of the
    // object actually hit.
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider.transform();
    return hit;
}

// The collider a cast hit: the compound child named by the shape info, if any.
Collider* HitCollider(const btCollisionObject* object,
                      const btCollisionWorld::LocalShapeInfo* shapeInfo) {
    // For a compound, Bullet passes the index of the child in m_triangleIndex. Without shape info
    // the index is -1, meaning no particular child.
    const int child = shapeInfo ? shapeInfo->m_triangleIndex : -1;
    return ActorOf(object)->ColliderAt(child);
}

btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal,
                      bool normalInWorldSpace) {
    // A normal is a direction, so only the object's rotation is applied and its position is left
    // out.
    return normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

} // namespace

// Where a cast keeps its hits. Keep returns the fraction of the cast beyond
// which hits are no longer wanted (`closest`, or `fraction` to shorten it).
struct PhysicsWorld::HitSink {
    // Bullet goes on with the returned value as its limit. Returning `fraction` for a hit at 0.4
    // drops later hits beyond 0.4; returning `closest` leaves the cast at its present length.
    virtual btScalar Keep(const RaycastHit& hit, btScalar fraction, btScalar closest) = 0;

protected:
    // The destructor is protected and not virtual, so a sink can't be deleted through this type;
    // callers keep sinks on the stack.
    ~HitSink() = default;
};

namespace {

// Turns Bullet's ray results into RaycastHits and passes them to the sink. The fields must be set
// before the test, and from, to and length must describe the same ray that Bullet is given, as
// points and distances are computed from them.
struct RayCollector : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    float length;
    PhysicsWorld::HitSink* sink;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        Collider* collider = HitCollider(result.m_collisionObject, result.m_localShapeInfo);
        if (!collider || !filter.Accepts(result.m_collisionObject, *collider)) {
            // A refused hit returns the limit unchanged. Otherwise a collider on an unwanted layer
            // would shorten the ray and hide wanted ones behind it.
            return m_closestHitFraction;
        }
        const btVector3 normal =
            WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        // The point is rebuilt from the fraction: on a 10 m ray, a hit at fraction 0.3 lies 3 m
        // from the start, and the distance below is 0.3 * 10 = 3.
        const btVector3 point = from.lerp(to, result.m_hitFraction);
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = sink->Keep(
            MakeHit(*collider, FromBt(point), FromBt(normal), result.m_hitFraction * length),
            result.m_hitFraction, m_closestHitFraction);
        return m_closestHitFraction;
    }
};

// Colliders the swept sphere starts inside are passed over, as rays pass over
// the convex shapes they start in.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length;
    PhysicsWorld::HitSink* sink;
    // Cast fills this from an overlap test at the start position, before the sweep begins.
    std::vector<Collider*> startInside;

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
        // In a convex sweep m_hitPointLocal is already in world space, despite its name. The
        // distance is how far the sphere's centre travelled, not how far away the point is: a
        // sphere of radius 1 swept from 0 to a wall at 10 reports distance 9 and a point at 10.
        m_closestHitFraction = sink->Keep(MakeHit(*collider, FromBt(result.m_hitPointLocal),
                                                  FromBt(normal), result.m_hitFraction * length),
                                          result.m_hitFraction, m_closestHitFraction);
        return m_closestHitFraction;
    }
};

} // namespace

struct PhysicsWorld::OverlapSink {
    // One collider may arrive several times, once per contact point, so an implementation has to
    // drop repeats itself.
    virtual void Keep(Collider& collider) = 0;

protected:
    ~OverlapSink() = default;
};

namespace {

// Gathers the colliders that touch the query object. Plain shapes go through Bullet's pair test
// and compounds through TestChildren, and both paths end in addSingleResult.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    btCollisionWorld* world;
    btCollisionObject* query;
    PhysicsWorld::OverlapSink* sink;

    // Bullet's compound test allocates its list of child tests on every
    // query, so a compound's children are tested here, one by one, instead.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!filter.Accepts(proxy)) {
            return false;
        }
        if (!object->getCollisionShape()->isCompound()) {
            return true;
        }
        TestChildren(*object);
        // The children have been tested by now, so the compound is refused to stop Bullet from
        // testing it a second time.
        return false;
    }
    // Each child shape in turn is dressed as a collision object of its own and tested against the
    // query. One object and one actor on the stack serve all children, so both must be updated
    // before each pair test.
    void TestChildren(btCollisionObject& object) const {
        auto& compound = static_cast<btCompoundShape&>(*object.getCollisionShape());
        const Actor& actor = *ActorOf(&object);
        btVector3 queryMin, queryMax;
        query->getCollisionShape()->getAabb(query->getWorldTransform(), queryMin, queryMax);
        Actor childActor;
        childActor.body = actor.body;
        btCollisionObject child;
        // addSingleResult finds the collider through this actor. It has no children, so the layer
        // filter lets its hits through; the child's own layer has been checked in the loop.
        child.setUserPointer(&childActor);
        // This method is const while the pair test needs a mutable callback, so a copy is used. It
        // points to the same sink, so its hits land in the same place.
        OverlapCollector each = *this;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            childActor.single = actor.ColliderAt(i);
            if (!childActor.single || !filter.Accepts(*childActor.single)) {
                continue;
            }
            const btTransform pose = object.getWorldTransform() * compound.getChildTransform(i);
            btVector3 min, max;
            compound.getChildShape(i)->getAabb(pose, min, max);
            // Comparing boxes first spares the exact test for children that are nowhere near the
            // query.
            if (TestAabbAgainstAabb2(queryMin, queryMax, min, max)) {
                child.setCollisionShape(compound.getChildShape(i));
                child.setWorldTransform(pose);
                world->contactPairTest(query, &child, each);
            }
        }
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Bullet also reports pairs that are close but still apart, with a positive distance.
        // Shapes that just touch, at distance 0, count as overlapping.
        if (point.getDistance() > 0.0f) {
            return 0;
        }
        // Bullet may pass the two objects in either order, so the other object and its child index
        // are picked by finding out which one is the query.
        const bool queryFirst = w0->getCollisionObject() == query;
        const btCollisionObject* object = (queryFirst ? w1 : w0)->getCollisionObject();
        const Actor* actor = ActorOf(object);
        Collider* collider = actor ? actor->ColliderAt(queryFirst ? index1 : index0) : nullptr;
        if (collider && filter.Accepts(object, *collider)) {
            sink->Keep(*collider);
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
        // Keeps the contact with the smallest distance; a negative distance means penetration and
        // beats any gap.
        if (!hit || cp.getDistance() < distance) {
            hit = true;
            distance = cp.getDistance();
            // The wanted point lies on the target, which is B when the query comes first and A
            // when it comes second.
            point = w0->getCollisionObject() == query ? cp.getPositionWorldOnB()
                                                      : cp.getPositionWorldOnA();
        }
        return 0;
    }
};

bool Nearer(const RaycastHit& a, const RaycastHit& b) {
    // Equal distances are ordered by instance id, so the result does not depend on the order in
    // which Bullet reports hits.
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    return a.collider->instanceId() < b.collider->instanceId();
}

// The nearest hit only, which also shortens the cast.
struct NearestHit final : PhysicsWorld::HitSink {
    std::optional<RaycastHit> hit;
    btScalar Keep(const RaycastHit& found, btScalar fraction, btScalar) override {
        // Overwriting is enough: the returned fraction becomes the new limit, so what is reported
        // later is not farther away.
        hit = found;
        return fraction;
    }
};

// Every hit, nearest first and one per collider (a mesh reports every
// triangle: its nearest) once sorted.
struct AllHits final : PhysicsWorld::HitSink {
    std::vector<RaycastHit> hits;
    btScalar Keep(const RaycastHit& found, btScalar, btScalar closest) override {
        hits.push_back(found);
        // The limit stays as it was, so colliders behind this one are still reported.
        return closest;
    }
    std::vector<RaycastHit> Sorted() && {
        // Sorting must come first, since the loop keeps the first hit of each collider. With mesh
        // A hit at 2 and 5 and B at 3, the result is A at 2, then B at 3.
        std::sort(hits.begin(), hits.end(), Nearer);
        std::vector<RaycastHit> unique;
        for (const RaycastHit& hit : hits) {
            const bool seen = std::any_of(unique.begin(), unique.end(), [&](const RaycastHit& u) {
                return u.collider == hit.collider;
            });
            if (!seen) {
                unique.push_back(hit);
            }
        }
        return unique;
    }
};

// The same order as AllHits, kept in place: as many of the nearest as fit.
struct SpanHits final : PhysicsWorld::HitSink {
    std::span<RaycastHit> results;
    // The first `size` entries are sorted by Nearer and hold each collider once; size does not
    // exceed the span's length.
    std::size_t size = 0;
    btScalar Keep(const RaycastHit& found, btScalar, btScalar closest) override {
        const auto begin = results.begin();
        auto end = begin + static_cast<std::ptrdiff_t>(size);
        const auto same = std::find_if(
            begin, end, [&](const RaycastHit& kept) { return kept.collider == found.collider; });
        if (same != end) {
            if (!(found.distance < same->distance)) {
                return closest;
            }
            // A nearer hit on a collider already kept replaces the old one: the later entries
            // close the gap, then the new hit is inserted like any other.
            end = std::move(same + 1, end, same);
            --size;
        }
        const auto at = std::upper_bound(begin, end, found, Nearer);
        // When the span is full and the hit belongs after the last entry, it is dropped. An empty
        // span ends up here too.
        if (at == end && size == results.size()) {
            return closest;
        }
        if (size < results.size()) {
            ++size;
        }
        // Makes room by moving later entries back one place; in a full span the last one is lost.
        // With three places holding 2, 5 and 9, a hit at 4 leaves 2, 4 and 5.
        std::move_backward(at, begin + static_cast<std::ptrdiff_t>(size) - 1,
                           begin + static_cast<std::ptrdiff_t>(size));
        *at = found;
        return closest;
    }
};

bool CreatedEarlier(const Collider* a, const Collider* b) {
    return a->instanceId() < b->instanceId();
}

// Everything found, sorted and each collider once at the end.
struct ListSink final : PhysicsWorld::OverlapSink {
    std::vector<Collider*> found;
    void Keep(Collider& collider) override { found.push_back(&collider); }
    std::vector<Collider*> Sorted() && {
        // std::unique removes only neighbouring repeats, so the sort by id is needed for that as
        // well as for the order.
        std::sort(found.begin(), found.end(), CreatedEarlier);
        found.erase(std::unique(found.begin(), found.end()), found.end());
        // A member is not moved on return by itself; without std::move the list would be copied.
        return std::move(found);
    }
};

// The colliders found nearest to `center` (by closest point, ties in creation
// order), as many as fit, kept sorted in place; distances are measured again
// rather than stored so that nothing is allocated.
struct SpanSink final : PhysicsWorld::OverlapSink {
    std::span<Collider*> results;
    Vector3 center;
    std::size_t size = 0;

    float DistanceTo(const Collider& collider) const {
        // Squared distances order the same way as plain ones and need no square root.
        return (collider.ClosestPoint(center) - center).sqrMagnitude();
    }
    void Keep(Collider& collider) override {
        const auto begin = results.begin();
        const auto end = begin + static_cast<std::ptrdiff_t>(size);
        // Repeats are dropped before anything is measured, as a collider with several contact
        // points comes here once for each.
        if (results.empty() || std::find(begin, end, &collider) != end) {
            return;
        }
        const float distance = DistanceTo(collider);
        // The new collider is measured once, and only the kept entries that the binary search
        // visits are measured again: at most four of eight.
        const auto at =
            std::upper_bound(begin, end, &collider, [&](Collider* found, Collider* kept) {
                const float other = DistanceTo(*kept);
                return distance != other ? distance < other : CreatedEarlier(found, kept);
            });
        // A full span keeps its entries when the newcomer sorts after all of them; otherwise the
        // shift below pushes out the last.
        if (at == end && size == results.size()) {
            return;
        }
        if (size < results.size()) {
            ++size;
        }
        std::move_backward(at, begin + static_cast<std::ptrdiff_t>(size) - 1,
                           begin + static_cast<std::ptrdiff_t>(size));
        *at = &collider;
    }
};

btSphereShape SphereOf(float radius) {
    // NaN and infinity are caught by isfinite; a radius of 0 is allowed and makes a point.
    if (!std::isfinite(radius) || radius < 0.0f) {
        throw std::invalid_argument("radius must be finite and >= 0");
    }
    return btSphereShape(radius);
}

btBoxShape BoxOf(const Vector3& halfExtents) {
    // This check has to come before the sign test, which NaN would pass because every comparison
    // with it is false.
    CheckFinite(halfExtents, "halfExtents");
    if (halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f) {
        throw std::invalid_argument("halfExtents must be >= 0");
    }
    return btBoxShape(ToBt(halfExtents));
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
    // Only UseGlobal gets here, and it takes the world's own setting.
    return queriesHitTriggers;
}

// Shared by the ray and sphere casts: a negative radius means a ray, while 0 is still a sweep.
// Hits go to the sink, which also decides how far the cast goes on.
void PhysicsWorld::Cast(const Vector3& origin, float radius, const Vector3& direction,
                        float maxDistance, std::uint32_t layerMask,
                        QueryTriggerInteraction triggers, HitSink& sink) {
    CheckFinite(origin, "origin");
    CheckFinite(direction, "direction");
    // std::min would hand a NaN on, and the test for length <= 0 would not stop it.
    if (std::isnan(maxDistance)) {
        throw std::invalid_argument("maxDistance must not be NaN");
    }
    const Vector3 unit = direction.normalized();
    const float length = std::min(maxDistance, kInfiniteDistance);
    // A zero direction or a length of zero or less finds nothing and is not an error.
    if (unit == Vector3::zero() || length <= 0.0f) {
        return;
    }
    SyncToBullet();
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    const QueryFilter filter{layerMask, HitsTriggers(triggers)};
    if (radius < 0.0f) {
        RayCollector callback;
        callback.filter = filter;
        callback.from = from;
        callback.to = to;
        callback.length = length;
        callback.sink = &sink;
        impl_->world.rayTest(from, to, callback);
        return;
    }
    btSphereShape sphere(radius);
    SweepCollector callback;
    callback.filter = filter;
    callback.length = length;
    callback.sink = &sink;
    ListSink inside;
    // Uses the same mask and trigger option as the sweep, so the list covers the colliders the
    // sweep could report. It must be complete before convexSweepTest runs.
    Overlap(sphere, origin, Quaternion::identity(), layerMask, triggers, inside);
    callback.startInside = std::move(inside).Sorted();
    const btQuaternion identity = btQuaternion::getIdentity();
    impl_->world.convexSweepTest(&sphere, btTransform(identity, from), btTransform(identity, to),
                                 callback);
}

namespace {

bool Report(const std::optional<RaycastHit>& found, RaycastHit* hit) {
    // A caller that wants only a yes or no may pass null, and on a miss *hit keeps its old
    // contents.
    if (found && hit) {
        *hit = *found;
    }
    return found.has_value();
}

} // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    NearestHit nearest;
    // The radius of -1 selects the ray branch of Cast.
    Cast(origin, -1.0f, direction, maxDistance, layerMask, triggers, nearest);
    return Report(nearest.hit, hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    AllHits all;
    Cast(origin, -1.0f, direction, maxDistance, layerMask, triggers, all);
    return std::move(all).Sorted();
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                             std::span<RaycastHit> results, float maxDistance,
                             std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    SpanHits nearest;
    nearest.results = results;
    Cast(origin, -1.0f, direction, maxDistance, layerMask, triggers, nearest);
    // The count covers only the hits that fitted into the span; entries from that index on are
    // left as they were.
    return static_cast<int>(nearest.size);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              RaycastHit* hit, float maxDistance, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers) {
    // Checked here because Cast would take a negative radius for a ray instead of refusing it.
    if (!std::isfinite(radius) || radius < 0.0f) {
        throw std::invalid_argument("radius must be finite and >= 0");
    }
    NearestHit nearest;
    Cast(origin, radius, direction, maxDistance, layerMask, triggers, nearest);
    return Report(nearest.hit, hit);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius,
                                                    const Vector3& direction, float maxDistance,
                                                    std::uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        throw std::invalid_argument("radius must be finite and >= 0");
    }
    AllHits all;
    Cast(origin, radius, direction, maxDistance, layerMask, triggers, all);
    return std::move(all).Sorted();
}

void PhysicsWorld::Overlap(btCollisionShape& shape, const Vector3& center,
                           const Quaternion& rotation, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers, OverlapSink& sink) {
    CheckFinite(center, "center");
    SyncToBullet();
    // The query object is not added to the world; it lives for this call only and borrows the
    // caller's shape.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBt(center, rotation));
    OverlapCollector callback;
    callback.filter = {layerMask, HitsTriggers(triggers)};
    callback.world = &impl_->world;
    callback.query = &query;
    callback.sink = &sink;
    // Bullet picks candidates by the query's box and asks needsCollision about them, which is
    // where compounds are tested.
    impl_->world.contactTest(&query, callback);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    btSphereShape sphere = SphereOf(radius);
    ListSink sink;
    Overlap(sphere, center, Quaternion::identity(), layerMask, triggers, sink);
    return std::move(sink).Sorted();
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation,
                                                std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    btBoxShape box = BoxOf(halfExtents);
    ListSink sink;
    // Bullet expects a unit quaternion, so a scaled orientation is normalized before it becomes a
    // transform.
    Overlap(box, center, orientation.normalized(), layerMask, triggers, sink);
    return std::move(sink).Sorted();
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    btSphereShape sphere = SphereOf(radius);
    SpanSink sink;
    sink.results = results;
    // The sink ranks colliders by their distance to this point, so it must match the centre given
    // to Overlap.
    sink.center = center;
    Overlap(sphere, center, Quaternion::identity(), layerMask, triggers, sink);
    return static_cast<int>(sink.size);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                             const Quaternion& orientation, std::span<Collider*> results,
                             std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    btBoxShape box = BoxOf(halfExtents);
    SpanSink sink;
    sink.results = results;
    // With more colliders than places, those nearest to the box's centre are kept, not those
    // deepest inside the box.
    sink.center = center;
    Overlap(box, center, orientation.normalized(), layerMask, triggers, sink);
    return static_cast<int>(sink.size);
}

namespace {

// A collider's pose as Bullet holds it (its body's frame, or its own object's).
btTransform LivePose(const Collider& collider) {
    const auto& s = StateOf(collider);
    // A collider with a body but no object of its own is part of the body's shape. A trigger on a
    // body has its own object and uses that; a collider with neither falls back to its transform.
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
    // Without a shape there is nothing to measure against, so the point itself is returned.
    if (!s.shape) {
        return point;
    }
    // The point becomes a sphere of radius 0, so Bullet's pair test between two shapes gives the
    // nearest point. Both objects are temporary and outside the world, so this also works for a
    // collider that has a shape but no object of its own.
    btSphereShape dot(0.0f);
    btCollisionObject probe;
    probe.setCollisionShape(&dot);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(point)));
    btCollisionObject target;
    target.setCollisionShape(s.shape.get());
    target.setWorldTransform(LivePose(collider));
    ClosestPointCollector callback;
    callback.query = &probe;
    // The threshold is raised this far so that contacts are reported across a gap, not just when
    // the shapes nearly touch.
    callback.m_closestDistanceThreshold = kInfiniteDistance;
    impl_->world.contactPairTest(&probe, &target, callback);
    // A point inside or on the collider has a distance of 0 or less and is returned unchanged.
    return callback.hit && callback.distance > 0.0f ? FromBt(callback.point) : point;
}

bool PhysicsWorld::RaycastCollider(const Collider& collider, const Vector3& origin,
                                   const Vector3& direction, RaycastHit& hit, float maxDistance) {
    CheckFinite(origin, "origin");
    CheckFinite(direction, "direction");
    const Vector3 unit = direction.normalized();
    const float length = std::min(maxDistance, kInfiniteDistance);
    const auto& s = StateOf(collider);
    // Written as !(length > 0) so that a NaN maxDistance also ends here as a miss, where Cast
    // throws.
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
    // The cast only reads the collider, but RaycastHit holds a non-const pointer, hence the
    // const_cast.
    actor.single = const_cast<Collider*>(&collider);
    target.setUserPointer(&actor);
    RayCollector callback;
    // With every layer bit set and triggers allowed, the filter leaves the collider's own layer
    // and trigger setting out of account.
    callback.filter = {0xFFFFFFFFu, true};
    callback.from = ToBt(origin);
    callback.to = ToBt(origin + unit * length);
    callback.length = length;
    NearestHit nearest;
    callback.sink = &nearest;
    const btQuaternion identity = btQuaternion::getIdentity();
    // Tests this one object directly, without the broadphase, so other colliders can't block the
    // ray.
    btCollisionWorld::rayTestSingle(btTransform(identity, callback.from),
                                    btTransform(identity, callback.to), &target, s.shape.get(),
                                    target.getWorldTransform(), callback);
    return Report(nearest.hit, &hit);
}

Bounds PhysicsWorld::ColliderBounds(const Collider& collider) {
    SyncToBullet();
    const auto& s = StateOf(collider);
    if (!s.shape) {
        // A collider without a shape gets bounds of zero size at its centre.
        return Bounds(collider.transform().TransformPoint(collider.center), Vector3());
    }
    btVector3 min, max;
    // The box is aligned with the world axes and grows as the shape turns: a 1 m cube turned 45
    // degrees about y is about 1.41 m wide in x and z.
    s.shape->getAabb(LivePose(collider), min, max);
    Bounds bounds;
    bounds.SetMinMax(FromBt(min), FromBt(max));
    return bounds;
}

} // namespace engine
