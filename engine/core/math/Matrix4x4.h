#pragma once
// 4x4 float matrix, column-major like OpenGL: m[col * 4 + row], so data() can go straight to
// glUniformMatrix4fv(..., GL_FALSE, ...). Column vectors: M * v, and (A * B) * v == A * (B * v).
//
// TRS / LookAt build object-to-world transforms in the left-handed world (+z forward).
// Perspective / Ortho follow OpenGL clip conventions: view space looks down -z, clip z in [-1, 1].
// A camera's view matrix is therefore Scale({1, 1, -1}) * cameraToWorld.inverse(), e.g.
//   Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::LookAt(eye, target, Vector3::up()).inverse().

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                   0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    constexpr Matrix4x4() = default; // identity
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w,
            c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr const float* data() const { return m; }
    constexpr float* data() { return m; }

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() {
        return {Vector4::zero(), Vector4::zero(), Vector4::zero(), Vector4::zero()};
    }

    // Translation * Rotation * Scale.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static constexpr Matrix4x4 Translate(const Vector3& v) {
        return {{1.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 1.0f, 0.0f},
                {v.x, v.y, v.z, 1.0f}};
    }
    static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static constexpr Matrix4x4 Scale(const Vector3& v) {
        return {{v.x, 0.0f, 0.0f, 0.0f},
                {0.0f, v.y, 0.0f, 0.0f},
                {0.0f, 0.0f, v.z, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    // General inverse; the zero matrix when singular.
    Matrix4x4 inverse() const;
    float determinant() const;
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 t;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                t.m[r * 4 + c] = m[c * 4 + r];
            }
        }
        return t;
    }

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 result = zero();
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    sum += a.m[k * 4 + r] * b.m[c * 4 + k];
                }
                result.m[c * 4 + r] = sum;
            }
        }
        return result;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
        return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
                a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
                a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
                a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
    }
    friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) = default;

    // Full 4x4 transform of the point (w = 1) followed by the divide by w.
    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        const Vector4 r = *this * Vector4(p, 1.0f);
        return {r.x / r.w, r.y / r.w, r.z / r.w};
    }
    // Affine transform of the point (ignores the bottom row; faster, no divide).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform by the upper-left 3x3 (no translation).
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    constexpr Vector4 GetColumn(int i) const {
        return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]};
    }
    constexpr void SetColumn(int i, const Vector4& c) {
        m[i * 4] = c.x;
        m[i * 4 + 1] = c.y;
        m[i * 4 + 2] = c.z;
        m[i * 4 + 3] = c.w;
    }
    constexpr Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    constexpr void SetRow(int i, const Vector4& r) {
        m[i] = r.x;
        m[4 + i] = r.y;
        m[8 + i] = r.z;
        m[12 + i] = r.w;
    }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation of the upper 3x3 with the scale removed (a mirrored matrix flips x, see lossyScale).
    Quaternion rotation() const;
    // Column lengths of the 3x3; x is negative when the 3x3 mirrors (negative determinant).
    Vector3 lossyScale() const;

    // OpenGL perspective projection; fovY in degrees.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // OpenGL orthographic projection.
    static constexpr Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                                     float zFar) {
        Matrix4x4 r;
        r(0, 0) = 2.0f / (right - left);
        r(1, 1) = 2.0f / (top - bottom);
        r(2, 2) = -2.0f / (zFar - zNear);
        r(0, 3) = -(right + left) / (right - left);
        r(1, 3) = -(top + bottom) / (top - bottom);
        r(2, 3) = -(zFar + zNear) / (zFar - zNear);
        return r;
    }
    // Object-to-world transform placed at from with +z looking at to:
    // TRS(from, Quaternion::LookRotation(to - from, up), one). See the header comment for views.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
};

// Element-wise |a - b| <= eps.
inline bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        if (!(Mathf::Abs(a.m[i] - b.m[i]) <= eps)) {
            return false;
        }
    }
    return true;
}

} // namespace engine
