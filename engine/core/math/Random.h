#pragma once
// Deterministic seeded random numbers (xorshift128+ seeded through splitmix64).
//
//   Random::InitState(42); float f = Random::value();   // one global stream (not thread-safe)
//   Random::Stream rng(42); int i = rng.Range(0, 10);    // an independent stream, same members
//
// C++ cannot overload a static and a member function on the same parameters, so the per-instance
// generator is the nested class Random::Stream; Random itself is not instantiable.

#include <cstdint>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Random {
public:
    class Stream {
    public:
        explicit Stream(std::uint32_t seed = kDefaultSeed) { InitState(seed); }

        void InitState(std::uint32_t seed);
        // Raw 64 random bits.
        std::uint64_t NextUInt64();
        // Uniform in [0, 1], both ends included.
        float value();
        // Uniform in [min, max], both ends included.
        float Range(float min, float max) { return min + (max - min) * value(); }
        // Uniform in [min, max) (max exclusive); min when max <= min.
        int Range(int min, int max);
        Vector3 insideUnitSphere();
        Vector3 onUnitSphere();
        Vector2 insideUnitCircle();
        // Uniformly distributed rotation.
        Quaternion rotation();

        friend bool operator==(const Stream&, const Stream&) = default;

    private:
        std::uint64_t s0_ = 0;
        std::uint64_t s1_ = 0;
    };

    static constexpr std::uint32_t kDefaultSeed = 0x5EED1234u;

    Random() = delete;

    // The global stream the statics below use; starts seeded with kDefaultSeed.
    static Stream& global();

    static void InitState(std::uint32_t seed) { global().InitState(seed); }
    static float value() { return global().value(); }
    static float Range(float min, float max) { return global().Range(min, max); }
    static int Range(int min, int max) { return global().Range(min, max); }
    static Vector3 insideUnitSphere() { return global().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return global().onUnitSphere(); }
    static Vector2 insideUnitCircle() { return global().insideUnitCircle(); }
    static Quaternion rotation() { return global().rotation(); }
};

} // namespace engine
