#pragma once
// Unit quaternion (x, y, z, w) for rotations; `q * v` rotates v, (a * b) * v == a * (b * v).
// Euler angles are in degrees and apply z, then x, then y: Euler(x, y, z) == Ry * Rx * Rz.
// With the left-handed world: Euler(90, 0, 0) * forward == down, Euler(0, 90, 0) * forward ==
// right, Euler(0, 0, 90) * right == up.

#include "engine/core/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default; // identity
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Euler angles (degrees, each in [0, 360)) with Euler(eulerAngles()) equivalent to *this.
    // x is read in [0, 90] or [270, 360); at gimbal lock (x = +-90) z reads 0 and y carries the
    // rest.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
    void SetEulerAngles(float ex, float ey, float ez) { *this = Euler(ex, ey, ez); }

    // Rotation of `degrees` about axis (need not be unit; zero axis gives identity).
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Angle in [0, 360] degrees and unit axis; identity gives 0 about (1, 0, 0).
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Rotation whose z axis is along forward and y axis as close to up as possible. Zero forward
    // gives identity; forward parallel to up gives FromToRotation(Vector3::forward(), forward).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Shortest rotation taking direction from to direction to; opposite vectors turn 180 degrees
    // about a perpendicular axis; a zero vector gives identity.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees of the rotation between a and b, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Spherical interpolation along the shortest path; Slerp clamps t to [0, 1].
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Normalised linear interpolation along the shortest path; Lerp clamps t to [0, 1].
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Steps from towards to by at most maxDegreesDelta (negative moves away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);

    static Quaternion Inverse(const Quaternion& q);
    // Unit quaternion; identity when q is (almost) zero.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Composition: (a * b) * v == a * (b * v) (b applied first).
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v (q must be unit).
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    // Exact component equality (q and -q differ here; see Approximately).
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

// Component-wise within eps, treating q and -q (the same rotation) as equal.
inline bool Approximately(const Quaternion& a, const Quaternion& b, float eps = 1e-5f) {
    const bool same = Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps &&
                      Mathf::Abs(a.z - b.z) <= eps && Mathf::Abs(a.w - b.w) <= eps;
    const bool negated = Mathf::Abs(a.x + b.x) <= eps && Mathf::Abs(a.y + b.y) <= eps &&
                         Mathf::Abs(a.z + b.z) <= eps && Mathf::Abs(a.w + b.w) <= eps;
    return same || negated;
}

} // namespace engine
