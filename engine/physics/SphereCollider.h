#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f; // metres, scaled by the largest axis of the object's scale; >= 0

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    float Volume(const Vector3& scale) const override;
    float InnerRadius(const Vector3& scale) const override;
    float ScaledRadius(const Vector3& scale) const;
};

} // namespace engine
