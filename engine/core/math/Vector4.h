/*
 * Supplies the four-component float value type, in which w is an ordinary component: lengths, dot
 * products, interpolation and comparison all include it. A 3D vector converts in implicitly with w
 * = 0, so its length and dot products keep their 3D values. Going back drops w and must be spelled
 * out. The helpers follow the same patterns as the smaller vectors, including exact zero for
 * normalising a tiny vector.
 */
#pragma once
// 4D float vector (homogeneous coordinates, shader parameters).

#include "engine/core/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Leaves w at 0, which in homogeneous coordinates marks a direction that translation does not
    // affect; pass w = 1 explicitly for a point.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // Implicit: a Vector3 is a Vector4 with w = 0. Back to Vector3 with xyz() (or explicitly).
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    // Braces or an explicit call are needed here, while the one-argument form above also applies
    // silently.
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // No perspective divide takes place: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3). Divide by w
    // first where that is wanted.
    constexpr Vector3 xyz() const { return {x, y, z}; }
    // Explicit, so w is not lost by accident when a Vector4 is passed where a Vector3 is expected.
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    // Indices 0 to 2 select x, y and z; anything else selects w.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector; zero when the magnitude is <= 1e-5.
    Vector4 normalized() const {
        const float mag = magnitude();
        // w counts towards the length, so normalising a point with w = 1 also changes its w.
        return mag > 1e-5f ? Vector4(x / mag, y / mag, z / mag, w / mag) : zero();
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) {
        return {a.x * d, a.y * d, a.z * d, a.w * d};
    }
    friend constexpr Vector4 operator*(float d, const Vector4& a) {
        return {a.x * d, a.y * d, a.z * d, a.w * d};
    }
    friend constexpr Vector4 operator/(const Vector4& a, float d) {
        return {a.x / d, a.y / d, a.z / d, a.w / d};
    }
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;

    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        // With w = 0 on either side this equals the 3D dot product.
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        // Interpolates w like the others and does not limit t; Lerp does the limiting.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target,
                               float maxDistanceDelta) {
        const Vector4 to = target - current;
        const float sqrDist = to.sqrMagnitude();
        // Arrival returns target itself, free of rounding. The sign check lets a negative delta
        // move away. From zero() to one() the distance is 2, so a delta of 1 gives 0.5 in each
        // component.
        if (sqrDist == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
    }
    static Vector4 ClampMagnitude(const Vector4& v, float maxLength) {
        const float sqrMag = v.sqrMagnitude();
        // The root is taken only when v is too long, and v is then non-zero, so the division is
        // valid.
        if (sqrMag > maxLength * maxLength) {
            return v / std::sqrt(sqrMag) * maxLength;
        }
        return v;
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }
    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
    static constexpr Vector4 Project(const Vector4& v, const Vector4& onNormal) {
        const float sqrMag = Dot(onNormal, onNormal);
        // Guards the division below against a zero onNormal. With v = (1, 2, 3, 4) and onNormal =
        // (0, 0, 0, 2), the factor is 8 / 4 = 2 and the result (0, 0, 0, 4).
        if (sqrMag < Mathf::Epsilon) {
            return zero();
        }
        return onNormal * (Dot(v, onNormal) / sqrMag);
    }
    // Unsigned angle in degrees; 0 when either vector is (almost) zero.
    static float Angle(const Vector4& from, const Vector4& to) {
        // The root of the product equals the product of both lengths, so neither input has to be
        // normalised first.
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) {
            return 0.0f;
        }
        // The clamp absorbs rounding that would otherwise make acos return NaN for parallel
        // vectors.
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static constexpr Vector4 Reflect(const Vector4& inDirection, const Vector4& inNormal) {
        // inNormal must be unit length across all four components.
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
};

// Component-wise |a - b| <= eps.
inline bool Approximately(const Vector4& a, const Vector4& b, float eps = 1e-5f) {
    // Every component, w included, must be within eps; a NaN in any of them makes the result
    // false.
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps &&
           Mathf::Abs(a.z - b.z) <= eps && Mathf::Abs(a.w - b.w) <= eps;
}

} // namespace engine
