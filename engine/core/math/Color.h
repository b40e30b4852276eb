/*
 * Holds colours as four floats for arithmetic and as four bytes for compact storage, with
 * conversions between the two. Going from bytes to floats is implicit, while the way back must be
 * spelled out and passes through ToByte, which clamps and rounds. Float arithmetic never clamps,
 * so intermediate results may leave [0, 1] until they are converted.
 */
#pragma once
// Linear float RGBA colour (components nominally in [0, 1]; alpha defaults to 1) and the 8-bit
// Color32. Arithmetic works on all four components, alpha included.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math/Mathf.h"

namespace engine {

// Declared ahead because Color has a constructor taking it, while Color32 in turn needs the
// complete Color.
struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default; // opaque black
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(const Color32& c); // implicit, exact (/ 255); defined below

    // Indexes 0, 1 and 2 give r, g and b; any other value, negative ones included, gives alpha,
    // with no range check.
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // A t outside [0, 1] extrapolates: from 0.2 to 0.6, t = 2 gives 1.0.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }

    // Luma (0.299 r + 0.587 g + 0.114 b).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional, hex digits in either case); nullopt otherwise.
    static std::optional<Color> FromHex(std::string_view hex);
    // "#RRGGBBAA", upper case, components clamped to [0, 1] and rounded to 8 bits.
    std::string ToHex() const;

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    // Alpha is subtracted as well, so the difference of two opaque colours has alpha 0.
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Component by component, as for a tint: multiplying by white() changes nothing, and by
    // clear() gives all zeros.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Scales alpha too: an opaque colour times 0.5 ends up with alpha 0.5. To dim only the colour,
    // restore a afterwards.
    friend constexpr Color operator*(const Color& x, float d) {
        return {x.r * d, x.g * d, x.b * d, x.a * d};
    }
    friend constexpr Color operator*(float d, const Color& x) {
        return {x.r * d, x.g * d, x.b * d, x.a * d};
    }
    friend constexpr Color operator/(const Color& x, float d) {
        return {x.r / d, x.g / d, x.b / d, x.a / d};
    }
    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
    constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    constexpr Color& operator/=(float d) { return *this = *this / d; }
    // Exact float comparison, so a NaN component makes a colour unequal even to itself. A Color32
    // on either side is converted to Color first.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Component-wise |a - b| <= eps.
inline bool Approximately(const Color& x, const Color& y, float eps = 1e-5f) {
    // A NaN in either colour fails its comparison, so the result is false.
    return Mathf::Abs(x.r - y.r) <= eps && Mathf::Abs(x.g - y.g) <= eps &&
           Mathf::Abs(x.b - y.b) <= eps && Mathf::Abs(x.a - y.a) <= eps;
}

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit because lossy: clamps to [0, 1] and rounds to the nearest of 0..255.
    explicit constexpr Color32(const Color& c)
        : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    // Both ends are handled before the cast, since converting a float that does not fit the byte
    // is undefined. The first test is written negated because NaN fails every ordered comparison
    // and so lands there.
    static constexpr std::uint8_t ToByte(float v) {
        if (!(v > 0.0f)) {
            return 0; // also NaN
        }
        if (v >= 1.0f) {
            return 255;
        }
        // Adding 0.5 turns the cast's truncation into rounding: 0.5 becomes 127.5 + 0.5 = 128, and
        // 0.25 becomes 63.75 + 0.5 = 64.25, stored as 64.
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Placed here because it reads the members of Color32, which must be complete by now. Byte 128
// becomes about 0.50196, and ToByte turns that back into 128.
constexpr Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

} // namespace engine
