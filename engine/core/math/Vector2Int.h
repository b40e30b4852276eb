/*
 * Supplies the integer counterpart of the float vector, with arithmetic that stays in int until a
 * length is asked for. Going to float takes an explicit constructor, while coming back goes
 * through a named rounding function, so the caller has to choose how fractions are dropped. The
 * float type's converting constructor is defined at the end, once both structs are complete.
 */
#pragma once
// 2D int vector and its conversions to and from Vector2.

#include "engine/core/math/Vector2.h"

namespace engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    // As in the float vector, any index other than 0 selects y.
    constexpr int operator[](int i) const { return i == 0 ? x : y; }
    constexpr int& operator[](int i) { return i == 0 ? x : y; }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    // The sum must fit in int, because signed overflow is undefined. With 32-bit int, (32767,
    // 32767) still fits and (32768, 32768) does not. magnitude() and Distance() share this limit,
    // since they convert to float only after summing.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }

    friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr Vector2Int operator-(const Vector2Int& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2Int operator*(const Vector2Int& a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, const Vector2Int& a) { return {a.x * d, a.y * d}; }
    // Integer division (truncates towards zero).
    friend constexpr Vector2Int operator/(const Vector2Int& a, int d) { return {a.x / d, a.y / d}; }
    constexpr Vector2Int& operator+=(const Vector2Int& o) { return *this = *this + o; }
    constexpr Vector2Int& operator-=(const Vector2Int& o) { return *this = *this - o; }
    constexpr Vector2Int& operator*=(int d) { return *this = *this * d; }
    // d must not be 0, which is undefined for integers. (-3, 5) / 2 gives (-1, 2), whereas
    // flooring the float quotient would give (-2, 2).
    constexpr Vector2Int& operator/=(int d) { return *this = *this / d; }
    friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;

    static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) {
        return {a.x * b.x, a.y * b.y};
    }
    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).magnitude(); }

    // Per component Mathf::RoundToInt (half to even), FloorToInt, CeilToInt.
    static Vector2Int RoundToInt(const Vector2& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    }
    static Vector2Int FloorToInt(const Vector2& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
    }
    static Vector2Int CeilToInt(const Vector2& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
    }
};

// Must follow the struct above because it reads its fields. Being constexpr makes it implicitly
// inline, so several sources can include it. Large ints, beyond 2^24 in magnitude, may round to a
// neighbouring float.
constexpr Vector2::Vector2(const Vector2Int& v)
    : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)) {}

} // namespace engine
