/*
 * Builds a capsule along one of three axes. Shape, volume and inner radius all start from Scaled,
 * so they agree on the same validated dimensions.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <stdexcept>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math/Mathf.h"

namespace engine {

const TypeInfo& CapsuleCollider::StaticType() {
    static const TypeInfo& type = DefineComponent<CapsuleCollider, Collider>(
        "CapsuleCollider", [](TypeBuilder<CapsuleCollider>& t) {
            t.Field("radius", &CapsuleCollider::radius)
                .Field("height", &CapsuleCollider::height)
                .Field("direction", &CapsuleCollider::direction);
        });
    return type;
}

void CapsuleCollider::Scaled(const Vector3& scale, float& r, float& h) const {
    CheckSize(radius, "radius");
    CheckSize(height, "height");
    // Must precede the lookups below, which use direction as an index.
    if (direction < 0 || direction > 2) {
        throw std::invalid_argument("direction must be 0 (x), 1 (y) or 2 (z)");
    }
    const float along = scale[direction];
    // The caps stay round, so the larger of the two cross scales applies to both. Radius 0.5,
    // height 2, direction 1 at scale (1, 2, 3) gives r = 1.5 and h = 4.
    const float across = std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
    r = radius * across;
    // A height below the diameter leaves a sphere.
    h = std::max(height * along, 2.0f * r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float r = 0.0f;
    float h = 0.0f;
    Scaled(scale, r, h);
    // Never negative, because Scaled keeps h at 2 * r or more; r = 1.5 and h = 4 leave 1.
    const float between = h - 2.0f * r; // Bullet measures between the cap centres
    switch (direction) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, between);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, between);
    default:
        return std::make_unique<btCapsuleShape>(r, between);
    }
}

void CapsuleCollider::AppendShapeKey(std::vector<float>& key) const {
    Collider::AppendShapeKey(key);
    // Raw fields without validation, so building a key does not throw for a bad direction.
    key.insert(key.end(), {radius, height, static_cast<float>(direction)});
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float r = 0.0f;
    float h = 0.0f;
    Scaled(scale, r, h);
    // Cylinder between the caps plus one full sphere made of the two caps.
    return Mathf::PI * r * r * (h - 2.0f * r) + 4.0f / 3.0f * Mathf::PI * r * r * r;
}

float CapsuleCollider::InnerRadius(const Vector3& scale) const {
    float r = 0.0f;
    float h = 0.0f;
    Scaled(scale, r, h);
    return r;
}

} // namespace engine
