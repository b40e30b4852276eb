/*
 * Casts rays against 2D colliders with its own intersection tests, without Bullet. Colliders add
 * themselves to a list held by the current world when enabled and leave it when disabled. Raycast
 * walks that list, filters by layer and trigger, asks each collider for its entry distance and
 * keeps the nearest. It hands Intersect a unit direction, which the circle test depends on and
 * which makes the distances world units.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The world's enabled 2D colliders, in order of enabling.
class Physics2DWorld : public WorldSystem {
public:
    explicit Physics2DWorld(World&) {}
    std::vector<Collider2D*> colliders;
};

// Null when there is no current world, or when create is false and the system was never added.
std::vector<Collider2D*>* Colliders(bool create) {
    World* world = World::CurrentOrNull();
    if (!world) {
        return nullptr;
    }
    Physics2DWorld* system =
        create ? &world->GetOrAddSystem<Physics2DWorld>() : world->GetSystem<Physics2DWorld>();
    return system ? &system->colliders : nullptr;
}

// The ray in the collider's local plane: origin and direction with the scale undone.
void ToLocal(const Transform& t, const Vector2& origin, const Vector2& direction,
             Vector2& localOrigin, Vector2& localDirection) {
    localOrigin = t.InverseTransformPoint(Vector3(origin)).xy();
    // Left unnormalised on purpose: a distance along it equals the distance along the world ray,
    // whatever the scale.
    localDirection = (t.InverseTransformPoint(Vector3(origin + direction)).xy() - localOrigin);
}

} // namespace

// One flag for the whole process, unlike the 3D setting, which each world holds.
bool Physics2D::queriesHitTriggers = true;

const TypeInfo& Collider2D::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Collider2D, Component>("Collider2D", [](TypeBuilder<Collider2D>& t) {
            t.Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
        });
    return type;
}

const TypeInfo& BoxCollider2D::StaticType() {
    static const TypeInfo& type = DefineComponent<BoxCollider2D, Collider2D>(
        "BoxCollider2D",
        [](TypeBuilder<BoxCollider2D>& t) { t.Field("size", &BoxCollider2D::size); });
    return type;
}

const TypeInfo& CircleCollider2D::StaticType() {
    static const TypeInfo& type = DefineComponent<CircleCollider2D, Collider2D>(
        "CircleCollider2D",
        [](TypeBuilder<CircleCollider2D>& t) { t.Field("radius", &CircleCollider2D::radius); });
    return type;
}

void Collider2D::OnEnable() {
    // Appending keeps enabling order, which decides ties in Raycast.
    Colliders(true)->push_back(this);
}

void Collider2D::OnDisable() {
    // Passing false avoids adding the system to a world just to remove something from it.
    if (auto* colliders = Colliders(false)) {
        std::erase(*colliders, this);
    }
}

// Clips the ray against the box's x and y slabs in local space; it hits if the two intervals
// overlap ahead of the origin. A unit box scaled by 2, hit from x = -5 along +x, has local origin
// -2.5 and direction 0.5, so enter is 4.
bool BoxCollider2D::Intersect(const Vector2& origin, const Vector2& direction, float& distance,
                              Vector2& normal) const {
    Vector2 o, d;
    ToLocal(transform(), origin, direction, o, d);
    const Vector2 lo = offset - size * 0.5f;
    const Vector2 hi = offset + size * 0.5f;
    // Starting at 0 ignores what lies behind the origin; an origin inside the box gives distance 0
    // and a zero normal.
    float enter = 0.0f;
    float exit = Mathf::Infinity;
    Vector2 localNormal;
    for (int i = 0; i < 2; ++i) {
        // A ray parallel to this slab can't be divided by d; it misses unless it starts between
        // the faces.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) {
                return false;
            }
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i];
        float t1 = (hi[i] - o[i]) / d[i];
        Vector2 n;
        n[i] = -1.0f;
        // Moving in the negative direction meets the high face first, so the normal flips to +1.
        if (t0 > t1) {
            std::swap(t0, t1);
            n[i] = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            localNormal = n;
        }
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    // Direction in local units is scaled: t is in units of the world direction.
    distance = enter;
    const Vector3 worldNormal = transform().TransformDirection(Vector3(localNormal));
    normal = localNormal == Vector2() ? Vector2() : worldNormal.xy().normalized();
    return true;
}

// Solves t² + 2bt + c = 0 for a unit direction. From (-5,0) along +x at a circle of radius 1 on
// the origin, b = -5 and c = 24, so the distance is 5 - 1 = 4.
bool CircleCollider2D::Intersect(const Vector2& origin, const Vector2& direction, float& distance,
                                 Vector2& normal) const {
    const Vector3 scale = transform().lossyScale();
    // The larger axis scale keeps the shape a circle: radius 0.5 with scale (2,3) gives 1.5.
    const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const Vector2 center = transform().TransformPoint(Vector3(offset)).xy();
    const Vector2 m = origin - center;
    const float b = Vector2::Dot(m, direction);
    const float c = Vector2::Dot(m, m) - r * r;
    // Starts outside and points away, so both roots lie behind the origin.
    if (c > 0.0f && b > 0.0f) {
        return false;
    }
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return false;
    }
    // From inside, the near root is negative and is clamped to 0.
    distance = std::max(0.0f, -b - std::sqrt(discriminant));
    normal = c > 0.0f ? (origin + direction * distance - center).normalized() : Vector2();
    return true;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                std::uint32_t layerMask) {
    // An infinite distance passes and is capped below; only NaN is refused.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(direction.x) ||
        !std::isfinite(direction.y) || std::isnan(distance)) {
        throw std::invalid_argument("origin, direction and distance must be finite");
    }
    RaycastHit2D best;
    const Vector2 unit = direction.normalized();
    const float length = std::min(distance, PhysicsWorld::kInfiniteDistance);
    auto* colliders = Colliders(false);
    // A zero direction or a negative length is a miss, not an error.
    if (!colliders || unit == Vector2() || length < 0.0f) {
        return best;
    }
    for (Collider2D* collider : *colliders) {
        if (!(layerMask & (1u << collider->sceneObject().layer())) ||
            (collider->isTrigger && !queriesHitTriggers)) {
            continue;
        }
        float d = 0.0f;
        Vector2 normal;
        // The strict comparison keeps the earlier collider on a tie.
        if (collider->Intersect(origin, unit, d, normal) && d <= length &&
            (!best || d < best.distance)) {
            best.collider = collider;
            best.transform = &collider->transform();
            best.distance = d;
            // Relative to the capped length: 4 of 10 gives 0.4, and a zero-length cast gives 0
            // instead of dividing by zero.
            best.fraction = length > 0.0f ? d / length : 0.0f;
            best.point = origin + unit * d;
            best.normal = normal;
        }
    }
    return best;
}

} // namespace engine
