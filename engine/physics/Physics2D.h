#pragma once
// A 2D ray cast against the Collider2D components of the current world.

#include <cstdint>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector2.h"

namespace engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f; // world units from the origin
    float fraction = 0.0f; // distance / the cast's length
    Collider2D* collider = nullptr;
    Transform* transform = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
    // The nearest hit (ties: the collider enabled first); triggers included when
    // queriesHitTriggers.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                float distance = Mathf::Infinity,
                                std::uint32_t layerMask = DefaultRaycastLayers);
    static bool queriesHitTriggers;
};

} // namespace engine
