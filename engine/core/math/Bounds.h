#pragma once
// Axis-aligned bounding box given by its center and extents (half the size).

#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center_, const Vector3& size)
        : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows to include point / the other box.
    constexpr void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    constexpr void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size by amount along every axis (extents by amount / 2).
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // Inclusive on every face.
    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Inclusive: touching boxes intersect.
    constexpr bool Intersects(const Bounds& b) const {
        const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
               hi.z >= blo.z;
    }
    // The point of the box nearest to p (p itself when inside).
    constexpr Vector3 ClosestPoint(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y),
                Mathf::Clamp(p.z, lo.z, hi.z)};
    }
    // Squared distance from p to the box (0 inside).
    constexpr float SqrDistance(const Vector3& p) const {
        return (ClosestPoint(p) - p).sqrMagnitude();
    }

    // Slab test. On a hit, distance is how far along the ray the box is entered, 0 when the origin
    // is inside. Boxes entirely behind the origin are misses.
    bool IntersectRay(const Ray& ray, float& distance) const {
        const Vector3 lo = min(), hi = max();
        float tMin = 0.0f;
        float tMax = Mathf::Infinity;
        for (int i = 0; i < 3; ++i) {
            const float o = ray.origin[i];
            const float d = ray.direction[i];
            if (Mathf::Abs(d) < 1e-12f) {
                if (o < lo[i] || o > hi[i]) {
                    return false;
                }
                continue;
            }
            float t0 = (lo[i] - o) / d;
            float t1 = (hi[i] - o) / d;
            if (t0 > t1) {
                const float t = t0;
                t0 = t1;
                t1 = t;
            }
            tMin = Mathf::Max(tMin, t0);
            tMax = Mathf::Min(tMax, t1);
            if (tMin > tMax) {
                return false;
            }
        }
        distance = tMin;
        return true;
    }

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace engine
