#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f; // metres; >= 0
    float height = 2.0f; // metres, end to end including the caps (at least 2 * radius)
    int direction = 1;   // axis of the capsule: 0 x, 1 y, 2 z

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    float Volume(const Vector3& scale) const override;
    float InnerRadius(const Vector3& scale) const override;

private:
    // Radius and end-to-end height at `scale`, validated.
    void Scaled(const Vector3& scale, float& r, float& h) const;
};

} // namespace engine
