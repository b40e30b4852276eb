/*
 * Checks the random generator for repeatable sequences, for bounds and for the shape of its
 * geometric samples. Tests mostly use their own Random::Stream with a fixed seed, so their draws
 * don't depend on one another; the static functions share one state, which InitState resets.
 * Bounds are checked on thousands of draws with ASSERT, which ends the test at the first bad one.
 */
#include "engine/core/math/MathIO.h"
#include "engine/core/math/Random.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random::Stream a(7);
    Random::Stream b(7);
    Random::Stream c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float va = a.value();
        EXPECT_EQ(va, b.value());
        // Two seeds may agree on a single draw by chance, so one difference in 100 is enough.
        differs = differs || va != c.value();
    }
    EXPECT_TRUE(differs);

    Random::InitState(42);
    const float first = Random::value();
    const int second = Random::Range(0, 1000);
    // Reseeding must replay the float and int draws in the same order, as both advance the same
    // state.
    Random::InitState(42);
    EXPECT_EQ(Random::value(), first);
    EXPECT_EQ(Random::Range(0, 1000), second);
}

TEST(RandomTest, RangesStayInBounds) {
    Random::Stream rng(123);
    struct IntCase {
        int min, max;
    };
    // The upper bound is exclusive, so {3, 4} can give only 3. The fourth row spans 2^32 - 1
    // values, a width that overflows int.
    const IntCase intCases[] = {
        {0, 10}, {-5, 5}, {3, 4}, {-2147483647 - 1, 2147483647}, {0, 1 << 30}};
    for (const IntCase& c : intCases) {
        bool sawMin = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            sawMin = sawMin || v == c.min;
        }
        // The width is taken in long long for the same reason. With at most 10 values, missing the
        // minimum in 2000 fair draws has a chance of about 0.9^2000, practically none.
        if (c.max - static_cast<long long>(c.min) <= 10) {
            EXPECT_TRUE(sawMin) << c.min << ".." << c.max;
        }
    }
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        const float v = rng.value();
        ASSERT_GE(v, 0.0f);
        // Unlike the int version, the float draws may include the upper bound.
        ASSERT_LE(v, 1.0f);
        const float f = rng.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
}

TEST(RandomTest, GeometricSamples) {
    Random::Stream rng(99);
    Vector3 sum;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(rng.insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(rng.insideUnitCircle().sqrMagnitude(), 1.0f);
        const Vector3 on = rng.onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        sum += on;
        const Quaternion q = rng.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // The mean of 2000 independent directions has a length of about 1 / sqrt(2000) = 0.022, so 0.1
    // leaves room for chance but shows a clear bias.
    EXPECT_LT((sum / 2000.0f).magnitude(), 0.1f); // roughly uniform
    EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
}

} // namespace
} // namespace engine
