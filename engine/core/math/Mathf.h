#pragma once
// Scalar math helpers of the engine. Angles are in degrees unless a name says
// otherwise; the trigonometric wrappers (Sin, Cos, ...) take and return radians like <cmath>.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Smallest positive normal float; the absolute floor of Approximately.
inline constexpr float Epsilon = std::numeric_limits<float>::min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

constexpr float Abs(float v) {
    return v < 0.0f ? -v : v;
}
constexpr int Abs(int v) {
    return v < 0 ? -v : v;
}
constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
constexpr int Max(int a, int b) {
    return a > b ? a : b;
}
// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

inline float Sqrt(float v) {
    return std::sqrt(v);
}
inline float Sin(float radians) {
    return std::sin(radians);
}
inline float Cos(float radians) {
    return std::cos(radians);
}
inline float Tan(float radians) {
    return std::tan(radians);
}
inline float Asin(float v) {
    return std::asin(v);
}
inline float Acos(float v) {
    return std::acos(v);
}
inline float Atan(float v) {
    return std::atan(v);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
inline float Floor(float v) {
    return std::floor(v);
}
inline float Ceil(float v) {
    return std::ceil(v);
}
inline float Pow(float v, float p) {
    return std::pow(v, p);
}
inline float Exp(float v) {
    return std::exp(v);
}
// Natural logarithm; Log(v, base) for any other base.
inline float Log(float v) {
    return std::log(v);
}
inline float Log(float v, float base) {
    return std::log(v) / std::log(base);
}
inline float Log10(float v) {
    return std::log10(v);
}
inline bool IsFinite(float v) {
    return std::isfinite(v);
}

constexpr float Clamp(float v, float min, float max) {
    return v < min ? min : (v > max ? max : v);
}
constexpr int Clamp(int v, int min, int max) {
    return v < min ? min : (v > max ? max : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Where v lies between a and b, in [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

// Interpolates from..to with a smooth (3t^2 - 2t^3) ease, t clamped.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Wraps t into [0, length]; negative t wraps too (Repeat(-1, 3) == 2).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}
// Shortest difference target - current in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}
// Lerp between angles in degrees, along the shortest way (t clamped).
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring towards target; never overshoots it. maxSpeed may be Infinity.
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

// |b - a| < max(1e-6 * max(|a|, |b|), Epsilon * 8).
constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// Round half to even: Round(2.5f) == 2, Round(3.5f) == 4, Round(-2.5f) == -2.
inline float Round(float v) {
    const float f = std::floor(v);
    const float diff = v - f; // exact for every float
    if (diff > 0.5f) {
        return f + 1.0f;
    }
    if (diff < 0.5f) {
        return f;
    }
    return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
}

namespace detail {
// float -> int saturating at the int range; NaN gives 0.
inline int SaturatingToInt(float v) {
    if (!(v == v)) {
        return 0;
    }
    if (v >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (v < -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}
} // namespace detail

inline int RoundToInt(float v) {
    return detail::SaturatingToInt(Round(v));
}
inline int FloorToInt(float v) {
    return detail::SaturatingToInt(std::floor(v));
}
inline int CeilToInt(float v) {
    return detail::SaturatingToInt(std::ceil(v));
}

} // namespace engine::Mathf
