/*
 * Seeds and advances a random stream and shapes its bits into integers, points and rotations.
 * InitState expands a 32-bit seed into the two state words, and NextUInt64 advances them. The same
 * seed and order of calls repeat the same results, so adding a draw shifts those after it.
 */
#include "engine/core/math/Random.h"

#include <cmath>

namespace engine {
namespace {
// Advances the caller's state, so consecutive calls give different words.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::Stream::InitState(std::uint32_t seed) {
    std::uint64_t state = seed;
    s0_ = SplitMix64(state);
    s1_ = SplitMix64(state);
    // An all-zero state would make NextUInt64 return 0 forever.
    if (s0_ == 0 && s1_ == 0) {
        s1_ = 1;
    }
}

std::uint64_t Random::Stream::NextUInt64() {
    std::uint64_t x = s0_;
    const std::uint64_t y = s1_;
    s0_ = y;
    x ^= x << 23;
    s1_ = x ^ y ^ (x >> 17) ^ (y >> 26);
    // The low bits of this sum are the weakest, so callers here shift down the high ones.
    return s1_ + y;
}

float Random::Stream::value() {
    // 24 random bits over 2^24 - 1: exactly representable, 0 and 1 both reachable.
    return static_cast<float>(NextUInt64() >> 40) / 16777215.0f;
}

int Random::Stream::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Subtracts in 64 bits because max - min can overflow int; the full span still fits 32
    // unsigned bits.
    const auto range =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Lemire's unbiased multiply-shift.
    std::uint64_t product = (NextUInt64() >> 32) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        // threshold is 2^32 mod range, 4 for a range of 6. Redrawing when low is below it leaves
        // each result equally likely, and the outer test usually skips the modulo.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = (NextUInt64() >> 32) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(product >> 32));
}

Vector3 Random::Stream::insideUnitSphere() {
    // Rejection keeps about 52% of the cube's points, so the number of draws varies.
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::Stream::onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float phi = Range(0.0f, 2.0f * Mathf::PI);
    // Uniform z with a uniform angle covers the sphere evenly. Max guards the root against
    // rounding below 0.
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector2 Random::Stream::insideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Quaternion Random::Stream::rotation() {
    // Shoemake's uniform random unit quaternion.
    const float u1 = value();
    const float a = 2.0f * Mathf::PI * value();
    const float b = 2.0f * Mathf::PI * value();
    // s1 and s2 squared sum to 1, so the quaternion is already unit up to rounding.
    const float s1 = std::sqrt(1.0f - u1);
    const float s2 = std::sqrt(u1);
    return Quaternion(s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b))
        .normalized();
}

Random::Stream& Random::global() {
    // Created on the first call and shared by all callers; draws take no lock.
    static Stream stream(kDefaultSeed);
    return stream;
}

} // namespace engine
