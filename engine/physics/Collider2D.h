#pragma once
// Minimal 2D colliders in the object's x/y plane, for Physics2D::Raycast only
// (no 2D dynamics). Shapes follow the transform's position, z rotation and scale.

#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D : public Component {
    ENGINE_COMPONENT(Collider2D, Component)
public:
    Vector2 offset; // local space
    bool isTrigger = false;

    // Entry distance of the ray (origin, unit direction) into the shape, in world units; false on a
    // miss.
    virtual bool Intersect(const Vector2& origin, const Vector2& direction, float& distance,
                           Vector2& normal) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vector2 size = Vector2::one(); // local space

    bool Intersect(const Vector2& origin, const Vector2& direction, float& distance,
                   Vector2& normal) const override;
};

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius = 0.5f; // local space, scaled by the larger of x and y scale

    bool Intersect(const Vector2& origin, const Vector2& direction, float& distance,
                   Vector2& normal) const override;
};

} // namespace engine
