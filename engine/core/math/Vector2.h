#pragma once
// 2D float vector. Vector2Int (and the conversions between the two) comes with this header.

#include "engine/core/math/Mathf.h"

namespace engine {

// Only declared here: a reference parameter accepts an incomplete type, but reading its fields has
// to wait for the full definition.
struct Vector2Int;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    explicit constexpr Vector2(const Vector2Int& v); // defined in Vector2Int.h

    // There is no range check: 0 selects x and every other index selects y.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr float& operator[](int i) { return i == 0 ? x : y; }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector; zero when the magnitude is <= 1e-5.
    Vector2 normalized() const {
        // The length is tested before dividing, so a tiny vector gives exact zero instead of
        // infinities or amplified rounding noise.
        const float mag = magnitude();
        return mag > 1e-5f ? Vector2(x / mag, y / mag) : zero();
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    // The right-hand side is computed in full before the assignment, so v += v is well defined.
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    // Exact comparison per component; use Approximately for computed values.
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;

    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    // t outside [0, 1] extrapolates: from (0, 0) to (2, 4), t = 1.5 gives (3, 6).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                               float maxDistanceDelta) {
        const Vector2 to = target - current;
        const float sqrDist = to.sqrMagnitude();
        // The zero test keeps the division below away from 0 / 0. The sign test is needed because
        // squaring would hide a negative delta, which moves away from the target. From (0, 0) to
        // (3, 4), a delta of 2 gives (1.2, 1.6) and -5 gives (-3, -4).
        if (sqrDist == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqrMag = v.sqrMagnitude();
        // Comparing squares avoids the root for vectors already short enough, which are returned
        // unchanged.
        if (sqrMag > maxLength * maxLength) {
            return v / std::sqrt(sqrMag) * maxLength;
        }
        return v;
    }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (almost) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) {
            return 0.0f;
        }
        // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive when turning from `from` to `to` is counter-clockwise (x to y).
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving +90;
        // swapped, it is -1, giving -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        // inNormal must be unit length, otherwise the removed part is scaled wrongly. (1, -1)
        // against (0, 1) has dot -1 and becomes (1, 1).
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
    // inDirection rotated 90 degrees counter-clockwise: (-y, x).
    static constexpr Vector2 Perpendicular(const Vector2& inDirection) {
        return {-inDirection.y, inDirection.x};
    }
};

// Component-wise |a - b| <= eps.
inline bool Approximately(const Vector2& a, const Vector2& b, float eps = 1e-5f) {
    // A NaN difference fails the comparison, so NaN never counts as close.
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps;
}

} // namespace engine

#include "engine/core/math/Vector2Int.h"
