/*
 * Supplies the box's shape, volume and inner radius to the physics code, each computed from size
 * multiplied per axis by the object's scale.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"

namespace engine {

const TypeInfo& BoxCollider::StaticType() {
    static const TypeInfo& type = DefineComponent<BoxCollider, Collider>(
        "BoxCollider", [](TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); });
    return type;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    CheckSize(size.x, "size.x");
    CheckSize(size.y, "size.y");
    CheckSize(size.z, "size.z");
    // Bullet takes half extents: size (2, 1, 4) at scale (1, 3, 1) becomes (2, 3, 4) and is passed
    // as (1, 1.5, 2).
    return std::make_unique<btBoxShape>(bt::ToBt(Vector3::Scale(size, scale) * 0.5f));
}

void BoxCollider::AppendShapeKey(std::vector<float>& key) const {
    Collider::AppendShapeKey(key);
    key.insert(key.end(), {size.x, size.y, size.z});
}

float BoxCollider::Volume(const Vector3& scale) const {
    const Vector3 s = Vector3::Scale(size, scale);
    return s.x * s.y * s.z;
}

float BoxCollider::InnerRadius(const Vector3& scale) const {
    const Vector3 s = Vector3::Scale(size, scale);
    // The shortest side limits the sphere, so that box gives 1.
    return std::min({s.x, s.y, s.z}) * 0.5f;
}

} // namespace engine
