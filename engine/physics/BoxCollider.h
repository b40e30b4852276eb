/*
 * Declares the box-shaped collider, which adds one size field to the base and overrides the shape,
 * key, volume and inner radius hooks.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)
public:
    Vector3 size = Vector3::one(); // metres, local (scaled) space; each >= 0

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    float Volume(const Vector3& scale) const override;
    float InnerRadius(const Vector3& scale) const override;
};

} // namespace engine
