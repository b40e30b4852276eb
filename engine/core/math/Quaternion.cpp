/*
 * Converts rotations between quaternions, Euler angles, angle-axis form and directions, and
 * measures and blends them. The trigonometry and basis work run in double through the local
 * helpers, and results that may have drifted from unit length pass through ToFloatNormalized.
 * LookRotation builds an orthonormal basis for FromBasis and falls back to FromToRotation when up
 * gives no usable side axis. RotateTowards turns an Angle result into the weight for
 * SlerpUnclamped. Degenerate input is caught before the divisions and gets a fixed result.
 */
#include "engine/core/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;

// The computations below run in double and round once to float at the end.
struct DVec3 {
    double x, y, z;
};
struct DQuat {
    double x, y, z, w;
};

DVec3 ToD(const Vector3& v) {
    return {v.x, v.y, v.z};
}
double DDot(const DVec3& a, const DVec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
DVec3 Cross(const DVec3& a, const DVec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const DVec3& v) {
    return std::sqrt(DDot(v, v));
}
DVec3 Scaled(const DVec3& v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}

Quaternion ToFloatNormalized(const DQuat& q) {
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Written as !(n > 0) so that a NaN length also ends in identity.
    if (!(n > 0.0)) {
        return Quaternion::identity();
    }
    return {static_cast<float>(q.x / n), static_cast<float>(q.y / n), static_cast<float>(q.z / n),
            static_cast<float>(q.w / n)};
}

// v must not be zero. Swapping two components and negating one makes the dot product 0, and
// comparing |x| with |z| picks a pair that is not both zero: (0, 0, 1) gives (0, -1, 0), while (0,
// 1, 0) gives (0, 0, 1).
DVec3 AnyPerpendicular(const DVec3& v) {
    const DVec3 p = std::fabs(v.x) > std::fabs(v.z) ? DVec3{-v.y, v.x, 0.0} : DVec3{0.0, -v.z, v.y};
    return Scaled(p, 1.0 / Length(p));
}

// Rotation whose columns are the orthonormal axes r (x), u (y), f (z) (Shepperd's method).
DQuat FromBasis(const DVec3& r, const DVec3& u, const DVec3& f) {
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    }
    if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below.
    double v = std::fmod(degrees, 360.0);
    if (v < 0.0) {
        v += 360.0;
    } else if (v == 0.0) {
        v = 0.0; // no -0
    }
    const float f = static_cast<float>(v);
    // A tiny negative angle such as -1e-9 wraps to just under 360 and rounds up to 360.0f in
    // float; returning 0 keeps the result inside [0, 360).
    return f >= 360.0f ? 0.0f : f;
}

} // namespace

// Expanded product of three half-angle quaternions. Its factors are unit, so no normalising step
// is needed. Euler(90, 0, 0) gives (0.7071, 0, 0, 0.7071).
Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    const double hx = ex * kDeg2Rad * 0.5, hy = ey * kDeg2Rad * 0.5, hz = ez * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz
    return {static_cast<float>(cy * sx * cz + sy * cx * sz),
            static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz),
            static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (!(n > 0.0)) {
        return Vector3::zero();
    }
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;
    // Rotation matrix entries (row, column) of R = Ry * Rx * Rz.
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r02 = 2.0 * (qx * qz + qy * qw);
    const double r10 = 2.0 * (qx * qy + qz * qw);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double r12 = 2.0 * (qy * qz - qx * qw);
    const double r20 = 2.0 * (qx * qz - qy * qw);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double sinX = -r12;
    // r10 and r11 are cos x * sin z and cos x * cos z, so their hypot is |cos x|. Being
    // non-negative, it keeps x within -90 to 90, and the shared cos x factor cancels in the atan2
    // calls for y and z.
    const double cosX = std::hypot(r10, r11);
    double ex, ey, ez;
    if (cosX < 1e-6) {
        // Gimbal lock: only y - z (x = 90) or y + z (x = -90) is defined; put it all into y.
        ex = sinX > 0.0 ? 90.0 : -90.0;
        // With x = 90, r00 is cos(y - z) and -r20 is sin(y - z), so Euler(90, 50, 20) reads back
        // as (90, 30, 0).
        ey = std::atan2(-r20, r00) * kRad2Deg;
        ez = 0.0;
    } else {
        ex = std::atan2(sinX, cosX) * kRad2Deg;
        ey = std::atan2(r02, r22) * kRad2Deg;
        ez = std::atan2(r10, r11) * kRad2Deg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const DVec3 a = ToD(axis);
    const double len = Length(a);
    if (!(len > 1e-12)) {
        return identity();
    }
    const double half = degrees * kDeg2Rad * 0.5;
    // Dividing by len here normalises the axis and applies the sine in one step.
    const double s = std::sin(half) / len;
    return {static_cast<float>(a.x * s), static_cast<float>(a.y * s), static_cast<float>(a.z * s),
            static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = normalized();
    const DVec3 v{q.x, q.y, q.z};
    const double s = Length(v);
    if (s < 1e-12) {
        degrees = 0.0f;
        axis = Vector3::right();
        return;
    }
    // s is never negative, so atan2 lies in [0, 180] degrees and doubles to [0, 360]; a negative w
    // gives more than 180. Unlike acos(w), it stays accurate for small angles.
    degrees = static_cast<float>(2.0 * std::atan2(s, static_cast<double>(q.w)) * kRad2Deg);
    axis = Vector3(static_cast<float>(v.x / s), static_cast<float>(v.y / s),
                   static_cast<float>(v.z / s));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    DVec3 f = ToD(forward);
    const double fLen = Length(f);
    if (!(fLen > 1e-12)) {
        return identity();
    }
    f = Scaled(f, 1.0 / fLen);
    DVec3 u = ToD(up);
    const double uLen = Length(u);
    // A zero up leaves r zero, so it takes the same fallback as an up parallel to forward.
    DVec3 r = uLen > 1e-12 ? Cross(Scaled(u, 1.0 / uLen), f) : DVec3{0.0, 0.0, 0.0};
    const double rLen = Length(r);
    // Both inputs are unit, so rLen is the sine of the angle between them.
    if (rLen < 1e-9) {
        return FromToRotation(Vector3::forward(), forward);
    }
    r = Scaled(r, 1.0 / rLen);
    // Recomputing u makes it perpendicular to f, so up only steers the roll and forward is met
    // exactly. Forward (1, 0, 0) with up (0, 1, 0) gives r = (0, 0, -1) and u = (0, 1, 0), a 90
    // degree turn about y.
    u = Cross(f, r);
    return ToFloatNormalized(FromBasis(r, u, f));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    DVec3 f = ToD(from);
    DVec3 t = ToD(to);
    const double fLen = Length(f);
    const double tLen = Length(t);
    if (!(fLen > 1e-12) || !(tLen > 1e-12)) {
        return identity();
    }
    f = Scaled(f, 1.0 / fLen);
    t = Scaled(t, 1.0 / tLen);
    const DVec3 c = Cross(f, t);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
    // quaternion up to a factor that normalising removes. From x to y this is (0, 0, 1, 1), or 90
    // degrees about z.
    const DQuat q{c.x, c.y, c.z, 1.0 + DDot(f, t)};
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n < 1e-14) {
        const DVec3 axis = AnyPerpendicular(f); // opposite: half turn about any perpendicular axis
        return {static_cast<float>(axis.x), static_cast<float>(axis.y), static_cast<float>(axis.z),
                0.0f};
    }
    return ToFloatNormalized(q);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Relative rotation conj(b) * a; its angle is 2 * atan2(|xyz|, |w|) (scale-invariant).
    const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    const double bx = -b.x, by = -b.y, bz = -b.z, bw = b.w;
    const double rx = bw * ax + bx * aw + by * az - bz * ay;
    const double ry = bw * ay + by * aw + bz * ax - bx * az;
    const double rz = bw * az + bz * aw + bx * ay - by * ax;
    const double rw = bw * aw - bx * ax - by * ay - bz * az;
    const double s = std::sqrt(rx * rx + ry * ry + rz * rz);
    // fabs treats q and -q as one rotation and caps the angle at 180. Products of two floats are
    // exact in double, so equal inputs cancel to exactly 0, the value RotateTowards tests for.
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(rw)) * kRad2Deg);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double cosTheta = static_cast<double>(a.x) * bx + static_cast<double>(a.y) * by +
                      static_cast<double>(a.z) * bz + static_cast<double>(a.w) * bw;
    // b and -b are the same rotation; flipping b takes the shorter arc.
    if (cosTheta < 0.0) {
        bx = -bx;
        by = -by;
        bz = -bz;
        bw = -bw;
        cosTheta = -cosTheta;
    }
    double wa, wb;
    // Near parallel, sinTheta approaches 0 and rounding could push cosTheta above 1, outside the
    // domain of acos. Linear weights are close enough at this size, and normalising corrects the
    // length.
    if (cosTheta > 0.99999) {
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(cosTheta);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return ToFloatNormalized(
        {wa * a.x + wb * bx, wa * a.y + wb * by, wa * a.z + wb * bz, wa * a.w + wb * bw});
}

// Uses no trigonometry, so the turning speed varies with t, unlike the slerp above. The sign on
// b's weight selects the shorter path.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const double sign = Dot(a, b) < 0.0f ? -1.0 : 1.0;
    const double wa = 1.0 - t;
    const double wb = sign * t;
    return ToFloatNormalized(
        {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below.
    if (angle == 0.0f) {
        return to;
    }
    // The step becomes a fraction of the whole angle: 30 of 90 degrees gives t = 1/3. Min stops it
    // passing to, while a negative step gives a negative t and extrapolates away.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

// The conjugate over the squared length also inverts non-unit input: (0, 0, 0, 2) gives w = 2 / 4
// = 0.5.
Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (!(n > 0.0f)) {
        return identity();
    }
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    return ToFloatNormalized({q.x, q.y, q.z, q.w});
}

} // namespace engine
