#pragma once
// Plane of the points p with Dot(normal, p) + distance == 0 (normal is unit).

#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // Through inPoint, facing inNormal (normalised).
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    // Dot(normal, p) + d == 0 with normal = inNormal normalised.
    Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // Through three points; the normal is Cross(b - a, c - a) normalised.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : Plane(Vector3::Cross(b - a, c - a), a) {}

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const Vector3& p) const {
        return Vector3::Dot(normal, p) + distance;
    }
    // True on the side the normal points to.
    constexpr bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& p) const {
        return p - normal * GetDistanceToPoint(p);
    }
    constexpr Plane flipped() const {
        Plane f;
        f.normal = -normal;
        f.distance = -distance;
        return f;
    }

    // Distance along the ray to the plane in enter. False (with enter = 0) for rays parallel to the
    // plane; false with a negative enter for hits behind the origin.
    bool Raycast(const Ray& ray, float& enter) const {
        const float vdot = Vector3::Dot(ray.direction, normal);
        const float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Abs(vdot) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }

    friend constexpr bool operator==(const Plane&, const Plane&) = default;
};

} // namespace engine
