/*
 * Supplies the 3D float value type along with the direction maths built on it: projection,
 * turning, orthonormal bases and damped following. Short helpers sit in the struct, while the
 * longer ones are declared there and defined inline below it. The turning functions split a vector
 * into length and unit direction, treat the two separately and recombine them, falling back to
 * straight-line movement when a length is too small to define a direction. The functions keep no
 * state of their own; SmoothDamp carries its velocity in a variable owned by the caller.
 */
#pragma once
// 3D float vector. Left-handed world: +x right, +y up, +z forward. Angles in degrees unless named
// otherwise (RotateTowards takes radians).

#include "engine/core/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Implicit: a Vector2 is a Vector3 with z = 0. The other way is explicit through xy().
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    // Drops z without any projection or scaling.
    constexpr Vector2 xy() const { return {x, y}; }

    // 0 is x, 1 is y, and any other index selects z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector; zero when the magnitude is <= 1e-5.
    Vector3 normalized() const {
        const float mag = magnitude();
        // Returning exact zero() here lets OrthoNormalize detect a degenerate vector with a plain
        // == test.
        return mag > 1e-5f ? Vector3(x / mag, y / mag, z / mag) : zero();
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) {
        return {a.x * d, a.y * d, a.z * d};
    }
    friend constexpr Vector3 operator*(float d, const Vector3& a) {
        return {a.x * d, a.y * d, a.z * d};
    }
    friend constexpr Vector3 operator/(const Vector3& a, float d) {
        return {a.x / d, a.y / d, a.z / d};
    }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;

    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Component formula (a.y*b.z - a.z*b.y, ...). In the left-handed world Cross(right, up) ==
    // forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // The result is perpendicular to both inputs, with length |a| * |b| * sin(angle), so it
        // vanishes for parallel vectors. Swapping the arguments flips its sign.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta) {
        const Vector3 to = target - current;
        const float sqrDist = to.sqrMagnitude();
        // A negative delta must skip the arrival test, since its square looks like a positive
        // reach; it then steps away from target. Coincident points return early because they offer
        // no direction to divide out.
        if (sqrDist == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqrMag = v.sqrMagnitude();
        // Only longer vectors are rescaled: (3, 4, 0) with a limit of 2 becomes (1.2, 1.6, 0).
        if (sqrMag > maxLength * maxLength) {
            return v / std::sqrt(sqrMag) * maxLength;
        }
        return v;
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (almost) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) {
            return 0.0f;
        }
        // Clamped because rounding may leave the cosine slightly outside acos's domain.
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }
    // Angle(from, to) signed by which side of `axis` the turn is: sign(Dot(axis, Cross(from, to))).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Only the sign of the dot product is used, so axis need not be unit length. From right()
        // to up(), the cross product is forward(): axis forward() gives +90 and back() gives -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        // Expects a unit inNormal; (1, -1, 0) against up() gives (1, 1, 0).
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
    // Projection of v onto the line of onNormal (any length); zero for a zero onNormal.
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        // Dividing by the squared length makes up for onNormal not being unit, without a root. For
        // v = (3, 4, 0) and onNormal = (2, 0, 0), the factor is 6 / 4 = 1.5 and the result (3, 0,
        // 0).
        const float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon) {
            return zero();
        }
        return onNormal * (Dot(v, onNormal) / sqrMag);
    }
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // What remains after removing the part along the normal: (3, 4, 0) with normal (2, 0, 0)
        // leaves (0, 4, 0). A zero normal leaves v unchanged.
        return v - Project(v, planeNormal);
    }

    // A unit vector perpendicular to v (v must be non-zero); deterministic.
    static Vector3 AnyPerpendicular(const Vector3& v) {
        // Both candidates have a zero dot product with v. Picking by the larger of |x| and |z|
        // keeps the chosen one from vanishing: up() takes the second form and yields (0, 0, 1),
        // right() takes the first and yields (0, 1, 0).
        const Vector3 p =
            Mathf::Abs(v.x) > Mathf::Abs(v.z) ? Vector3(-v.y, v.x, 0.0f) : Vector3(0.0f, -v.z, v.y);
        return p.normalized();
    }

    // Spherical interpolation of directions with linear interpolation of the magnitude; handles
    // parallel and anti-parallel inputs (the latter turn about an arbitrary perpendicular axis).
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Turns current towards target by at most maxRadiansDelta (radians) and changes its magnitude
    // by at most maxMagnitudeDelta. A negative maxRadiansDelta turns away (never past opposite).
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                                 float maxRadiansDelta, float maxMagnitudeDelta);
    // Normalises normal, then makes tangent unit and perpendicular to it (Gram-Schmidt).
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    // Also makes binormal unit and perpendicular to the other two. The arguments are rewritten in
    // place, so they must be distinct objects.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);
    // Moves current towards target like a critically damped spring and returns the new position.
    // The caller must keep currentVelocity between calls, one variable per followed value, as each
    // call reads and updates it.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target,
                              Vector3& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime);
};

// Component-wise |a - b| <= eps.
inline bool Approximately(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps &&
           Mathf::Abs(a.z - b.z) <= eps;
}

inline Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lenA = a.magnitude();
    const float lenB = b.magnitude();
    // A near-zero vector has no usable direction, so the plain lerp takes over.
    if (lenA <= 1e-5f || lenB <= 1e-5f) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 dirA = a / lenA;
    const Vector3 dirB = b / lenB;
    // Length is interpolated apart from direction: halfway between (2, 0, 0) and (0, 4, 0) the
    // length is 3 and the result about (2.12, 2.12, 0).
    const float length = lenA + (lenB - lenA) * t;
    const Vector3 n = Cross(dirA, dirB);
    const float sinAngle = n.magnitude();
    const float cosAngle = Dot(dirA, dirB);
    Vector3 perpendicular;
    if (sinAngle > 1e-6f) {
        // Cross(n, dirA) lies in the plane of both directions, at right angles to dirA on dirB's
        // side. Its length is sinAngle, so the division makes it unit.
        perpendicular = Cross(n, dirA) / sinAngle;
    } else if (cosAngle > 0.0f) {
        // The sine is too small to divide by, but the directions nearly coincide, so blending and
        // renormalising them is accurate enough.
        return LerpUnclamped(dirA, dirB, t).normalized() * length; // parallel
    } else {
        perpendicular = AnyPerpendicular(dirA); // anti-parallel
    }
    // atan2 covers 0 to pi, needs no clamping and stays precise near both ends, where acos loses
    // accuracy.
    const float angle = std::atan2(sinAngle, cosAngle) * t;
    return (dirA * std::cos(angle) + perpendicular * std::sin(angle)) * length;
}

inline Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target,
                                      float maxRadiansDelta, float maxMagnitudeDelta) {
    const float lenA = current.magnitude();
    const float lenB = target.magnitude();
    if (lenA <= 1e-5f || lenB <= 1e-5f) {
        // Without two directions there is no angle to limit, so maxRadiansDelta is ignored and
        // only the distance moved is bounded.
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 dirA = current / lenA;
    const Vector3 dirB = target / lenB;
    const float length = Mathf::MoveTowards(lenA, lenB, maxMagnitudeDelta);
    const Vector3 n = Cross(dirA, dirB);
    const float sinAngle = n.magnitude();
    const float angle = std::atan2(sinAngle, Dot(dirA, dirB));
    // Within reach, the target's direction is used directly, which avoids rounding drift and
    // overshoot. A negative delta never passes this test, because angle is at least 0.
    if (angle <= maxRadiansDelta) {
        return dirB * length;
    }
    const Vector3 perpendicular =
        sinAngle > 1e-6f ? Cross(n, dirA) / sinAngle : AnyPerpendicular(dirA);
    // angle - PI is the backward turn that ends opposite the target, and it is never meaningfully
    // positive, so it limits only negative deltas. With angle = pi/2 and a delta of -3, the step
    // becomes -pi/2.
    const float step = Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
    return (dirA * std::cos(step) + perpendicular * std::sin(step)) * length;
}

inline void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    // normal must be unit before the subtraction below, which removes exactly the part along it
    // only in that case.
    normal = normal.normalized();
    if (normal == zero()) {
        // A degenerate normal is replaced by a fixed axis, so the outputs still form a valid
        // basis.
        normal = right();
    }
    tangent = (tangent - normal * Dot(normal, tangent)).normalized();
    // Reached when tangent was zero or parallel to normal, leaving nothing after the subtraction.
    if (tangent == zero()) {
        tangent = AnyPerpendicular(normal);
    }
}

inline void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    // Has to run first: the subtraction below relies on normal and tangent being unit and mutually
    // perpendicular.
    OrthoNormalize(normal, tangent);
    binormal =
        (binormal - normal * Dot(normal, binormal) - tangent * Dot(tangent, binormal)).normalized();
    // The cross product is only a fallback, so a usable binormal keeps its own side. With normal
    // up() and tangent right(), an input of (0, 0, 2) becomes forward(), although Cross would give
    // back().
    if (binormal == zero()) {
        binormal = Cross(normal, tangent);
    }
}

inline Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 const& targetIn,
                                   Vector3& currentVelocity, float smoothTime, float maxSpeed,
                                   float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial approximation of e^-x: for x = 0.2 the denominator is about 1.2211 and the result
    // about 0.819.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTo = targetIn;
    const float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - targetIn;
    const float sqrMag = change.sqrMagnitude();
    // Limiting the offset limits the speed. With maxSpeed 4 and smoothTime 0.5, an offset of 10 is
    // cut to 2, and the spring pulls towards a nearer temporary target.
    if (sqrMag > maxChange * maxChange) {
        change = change / std::sqrt(sqrMag) * maxChange;
    }
    const Vector3 target = current - change;
    // temp must be computed before currentVelocity is overwritten, as both new values derive from
    // the old velocity. From rest at 0 towards x = 10, with smoothTime 1, deltaTime 0.1 and no
    // speed cut, temp is -2, the velocity becomes about 3.28 and the position about 0.17.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // A positive dot product means output lies beyond the real target as seen from current.
    // Snapping there and clearing the velocity stops it oscillating. The uncut target is tested,
    // not the temporary one.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = zero();
    }
    return output;
}

} // namespace engine
