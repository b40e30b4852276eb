/*
 * Gives a sphere its Bullet shape, volume and inner radius, all from ScaledRadius, which checks
 * the stored radius before scaling it, so the three agree for a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math/Mathf.h"

namespace engine {

const TypeInfo& SphereCollider::StaticType() {
    static const TypeInfo& type = DefineComponent<SphereCollider, Collider>(
        "SphereCollider",
        [](TypeBuilder<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius); });
    return type;
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
    CheckSize(radius, "radius");
    // The largest axis wins: radius 0.5 at scale (1, 2, 3) gives 1.5.
    return radius * std::max({scale.x, scale.y, scale.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

void SphereCollider::AppendShapeKey(std::vector<float>& key) const {
    Collider::AppendShapeKey(key);
    // The radius goes in unscaled, because BuildColliderKey appends the scale itself.
    key.push_back(radius);
}

float SphereCollider::Volume(const Vector3& scale) const {
    const float r = ScaledRadius(scale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

float SphereCollider::InnerRadius(const Vector3& scale) const {
    return ScaledRadius(scale);
}

} // namespace engine
