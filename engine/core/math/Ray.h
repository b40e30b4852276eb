#pragma once
// Half line from origin along a unit direction.

#include "engine/core/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    // direction is normalised (a zero direction stays zero).
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    friend constexpr bool operator==(const Ray&, const Ray&) = default;
};

} // namespace engine
