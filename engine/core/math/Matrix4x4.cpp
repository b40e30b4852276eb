/*
 * Builds, inverts and takes apart 4x4 transforms stored column by column. TRS writes rotation,
 * scale and translation straight into the matrix, and LookAt feeds it a LookRotation result;
 * rotation() and lossyScale() go the other way and read the columns back. inverse() and
 * determinant() share one cofactor expansion that runs in double. No state is kept between calls.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// q must be unit, since the doubled products only form a rotation at length 1. Each column is
// scaled by one component, which equals R * S. For 90 degrees about y, y = w = 0.7071, so yy = wy
// = 0.5 and column 2 becomes (1, 0, 0) * scale.z: +z turns to +x.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Starts as identity, which supplies the bottom row (0, 0, 0, 1) that is not written below.
    Matrix4x4 r;
    r(0, 0) = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r(1, 0) = 2.0f * (xy + wz) * scale.x;
    r(2, 0) = 2.0f * (xz - wy) * scale.x;
    r(0, 1) = 2.0f * (xy - wz) * scale.y;
    r(1, 1) = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r(2, 1) = 2.0f * (yz + wx) * scale.y;
    r(0, 2) = 2.0f * (xz + wy) * scale.z;
    r(1, 2) = 2.0f * (yz - wx) * scale.z;
    r(2, 2) = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

namespace {
// Cofactor expansion in double (the adjugate); returns the determinant.
double Adjugate(const float* a, double* inv) {
    const double m0 = a[0], m1 = a[1], m2 = a[2], m3 = a[3], m4 = a[4], m5 = a[5], m6 = a[6],
                 m7 = a[7];
    const double m8 = a[8], m9 = a[9], m10 = a[10], m11 = a[11], m12 = a[12], m13 = a[13],
                 m14 = a[14], m15 = a[15];
    inv[0] = m5 * m10 * m15 - m5 * m11 * m14 - m9 * m6 * m15 + m9 * m7 * m14 + m13 * m6 * m11 -
             m13 * m7 * m10;
    inv[4] = -m4 * m10 * m15 + m4 * m11 * m14 + m8 * m6 * m15 - m8 * m7 * m14 - m12 * m6 * m11 +
             m12 * m7 * m10;
    inv[8] = m4 * m9 * m15 - m4 * m11 * m13 - m8 * m5 * m15 + m8 * m7 * m13 + m12 * m5 * m11 -
             m12 * m7 * m9;
    inv[12] = -m4 * m9 * m14 + m4 * m10 * m13 + m8 * m5 * m14 - m8 * m6 * m13 - m12 * m5 * m10 +
              m12 * m6 * m9;
    inv[1] = -m1 * m10 * m15 + m1 * m11 * m14 + m9 * m2 * m15 - m9 * m3 * m14 - m13 * m2 * m11 +
             m13 * m3 * m10;
    inv[5] = m0 * m10 * m15 - m0 * m11 * m14 - m8 * m2 * m15 + m8 * m3 * m14 + m12 * m2 * m11 -
             m12 * m3 * m10;
    inv[9] = -m0 * m9 * m15 + m0 * m11 * m13 + m8 * m1 * m15 - m8 * m3 * m13 - m12 * m1 * m11 +
             m12 * m3 * m9;
    inv[13] = m0 * m9 * m14 - m0 * m10 * m13 - m8 * m1 * m14 + m8 * m2 * m13 + m12 * m1 * m10 -
              m12 * m2 * m9;
    inv[2] = m1 * m6 * m15 - m1 * m7 * m14 - m5 * m2 * m15 + m5 * m3 * m14 + m13 * m2 * m7 -
             m13 * m3 * m6;
    inv[6] = -m0 * m6 * m15 + m0 * m7 * m14 + m4 * m2 * m15 - m4 * m3 * m14 - m12 * m2 * m7 +
             m12 * m3 * m6;
    inv[10] = m0 * m5 * m15 - m0 * m7 * m13 - m4 * m1 * m15 + m4 * m3 * m13 + m12 * m1 * m7 -
              m12 * m3 * m5;
    inv[14] = -m0 * m5 * m14 + m0 * m6 * m13 + m4 * m1 * m14 - m4 * m2 * m13 - m12 * m1 * m6 +
              m12 * m2 * m5;
    inv[3] = -m1 * m6 * m11 + m1 * m7 * m10 + m5 * m2 * m11 - m5 * m3 * m10 - m9 * m2 * m7 +
             m9 * m3 * m6;
    inv[7] =
        m0 * m6 * m11 - m0 * m7 * m10 - m4 * m2 * m11 + m4 * m3 * m10 + m8 * m2 * m7 - m8 * m3 * m6;
    inv[11] =
        -m0 * m5 * m11 + m0 * m7 * m9 + m4 * m1 * m11 - m4 * m3 * m9 - m8 * m1 * m7 + m8 * m3 * m5;
    inv[15] =
        m0 * m5 * m10 - m0 * m6 * m9 - m4 * m1 * m10 + m4 * m2 * m9 + m8 * m1 * m6 - m8 * m2 * m5;
    // Expands along a[0..3]. The adjugate is the transposed cofactor matrix, so their cofactors
    // sit at 0, 4, 8 and 12.
    return m0 * inv[0] + m1 * inv[4] + m2 * inv[8] + m3 * inv[12];
}
} // namespace

Matrix4x4 Matrix4x4::inverse() const {
    double inv[16];
    const double det = Adjugate(m, inv);
    // Only an exact zero or a non-finite determinant counts as singular. A uniform scale of 1e-20
    // has determinant 1e-60, too small for float but fine in double, and still inverts.
    if (det == 0.0 || !std::isfinite(det)) {
        return zero();
    }
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) {
        // Divide before narrowing, or tiny cofactors would already be lost in float.
        r.m[i] = static_cast<float>(inv[i] / det);
    }
    return r;
}

float Matrix4x4::determinant() const {
    double inv[16];
    return static_cast<float>(Adjugate(m, inv));
}

namespace {
float Determinant3x3(const Matrix4x4& a) {
    return Vector3::Dot(Vector3::Cross(a.GetColumn(0).xyz(), a.GetColumn(1).xyz()),
                        a.GetColumn(2).xyz());
}
} // namespace

Quaternion Matrix4x4::rotation() const {
    // LookRotation(z column, y column) rebuilds x as Cross(y, z), which drops scale and mirroring.
    return Quaternion::LookRotation(GetColumn(2).xyz(), GetColumn(1).xyz());
}

// The determinant shows that the 3x3 mirrors but not along which axis, so x takes the sign. Scale
// (1, -2, 3) reads back as (-1, 2, 3), and rotation() returns the half turn about z that makes up
// the difference.
Vector3 Matrix4x4::lossyScale() const {
    const float sx = GetColumn(0).xyz().magnitude();
    return {Determinant3x3(*this) < 0.0f ? -sx : sx, GetColumn(1).xyz().magnitude(),
            GetColumn(2).xyz().magnitude()};
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    // Starts from zero, not identity: a leftover 1 at (3, 3) would be added to the w that r(3, 2)
    // sets to -z.
    Matrix4x4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // zNear and zFar must differ. With 1 and 3 the two depth terms are -2 and -3: z = -1 gives -1
    // / 1 = -1, and z = -3 gives 3 / 3 = 1.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    r(3, 2) = -1.0f;
    return r;
}

// If from equals to, LookRotation gets a zero forward and returns identity, leaving a plain
// translation.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

} // namespace engine
