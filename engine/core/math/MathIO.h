/*
 * Prints the math types as short one-line text. Scalars go out under the stream's current
 * formatting, so with the default six significant digits two slightly different values can look
 * the same. The compound types print their vectors through the Vector3 overload, which therefore
 * has to be declared before them.
 */
#pragma once
// operator<< for every math type (test messages, logging).

#include <ostream>

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Plane.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector2Int.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << '(' << v.x << ", " << v.y << ')';
}
// Same layout as Vector2, so the text alone does not tell the two types apart.
inline std::ostream& operator<<(std::ostream& os, const Vector2Int& v) {
    return os << '(' << v.x << ", " << v.y << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
// The four raw components in x, y, z, w order, not angles.
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    os << "Matrix4x4[";
    for (int r = 0; r < 4; ++r) {
        // Rows are parted by "; " and entries by a space, so an identity matrix reads "Matrix4x4[1
        // 0 0 0; 0 1 0 0; 0 0 1 0; 0 0 0 1]".
        os << (r == 0 ? "" : "; ") << m(r, 0) << ' ' << m(r, 1) << ' ' << m(r, 2) << ' ' << m(r, 3);
    }
    return os << ']';
}
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    // The int casts matter: a std::uint8_t is streamed as a character, so 65 would print as "A".
    return os << "RGBA32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
              << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "Rect(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height
              << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    // Shows the stored extents, half the size: a box built with size (2, 2, 2) prints extents (1,
    // 1, 1).
    return os << "Bounds(center " << b.center << ", extents " << b.extents << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Ray& r) {
    return os << "Ray(origin " << r.origin << ", direction " << r.direction << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Plane& p) {
    return os << "Plane(normal " << p.normal << ", distance " << p.distance << ')';
}

} // namespace engine
