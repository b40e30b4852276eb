/*
 * Checks the scalar helpers of Mathf against tables of hand-worked values. Each test holds its
 * inputs and expected results in a local array, runs them through one group of functions and
 * streams the input in many failure messages, so that a broken row can be found. The tests share
 * no state and can run in any order. The damping test differs: it steps a simulation frame by
 * frame, carries value and velocity from call to call, and checks conditions on the path as well
 * as the end point.
 */
#include "engine/core/math/Mathf.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MathfTest, RoundToIntIsHalfToEven) {
    struct Case {
        float v;
        int expected;
    };
    // Ties go to the even neighbour: 0.5 gives 0, 1.5 gives 2, and 2.5 also gives 2. The last two
    // rows lie outside the range of int and must saturate at its limits, since a plain cast of
    // such a float is undefined behaviour.
    const Case cases[] = {{0.5f, 0},           {1.5f, 2},
                          {2.5f, 2},           {3.5f, 4},
                          {-0.5f, 0},          {-1.5f, -2},
                          {-2.5f, -2},         {2.4f, 2},
                          {2.6f, 3},           {-2.6f, -3},
                          {0.0f, 0},           {7.0f, 7},
                          {1e10f, 2147483647}, {-1e10f, -2147483647 - 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.expected) << c.v;
        // Round returns a float and has no int limit to stop at, so the two saturating rows are
        // kept out of this comparison.
        if (Mathf::Abs(c.v) < 1e9f) {
            EXPECT_EQ(Mathf::Round(c.v), static_cast<float>(c.expected)) << c.v;
        }
    }
}

TEST(MathfTest, FloorCeilToInt) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
}

TEST(MathfTest, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps upwards for negative input: -1 with length 3 gives -1 + 3 = 2. PingPong has a
    // period of twice the length: 4 lies 1 past the turn at 3 and comes back to 2, and -4 is the
    // same as 2 in a period of 6.
    const Case cases[] = {{0.0f, 3.0f, 0.0f, 0.0f},  {1.0f, 3.0f, 1.0f, 1.0f},
                          {4.0f, 3.0f, 1.0f, 2.0f},  {-1.0f, 3.0f, 2.0f, 1.0f},
                          {-4.0f, 3.0f, 2.0f, 2.0f}, {7.5f, 3.0f, 1.5f, 1.5f},
                          {-0.5f, 1.0f, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
}

TEST(MathfTest, DeltaAngleWrapsIntoHalfOpenRange) {
    struct Case {
        float current, target, expected;
    };
    // The range is open at -180 and closed at 180, so a half turn reads as +180 in either
    // direction: 180 to 0 has a raw difference of -180 but must give 180.
    const Case cases[] = {{0, 90, 90},   {0, 270, -90},  {350, 10, 20},  {10, 350, -20},
                          {0, 180, 180}, {180, 0, 180},  {0, -180, 180}, {0, 540, 180},
                          {720, 0, 0},   {-90, 90, 180}, {30, 30, 0},    {1080, 45, 45}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    }
    // The result is not wrapped: the short way from 350 to 10 is +20, and half of it gives 360,
    // not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // A step of 30 covers the gap of 20, so the target comes back exactly as passed in, as 10 and
    // not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, MoveTowards) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, -1, 0.25f, -0.25f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
}

TEST(MathfTest, LerpFamily) {
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 2.5f), 0.25f);
    // Equal ends have a span of zero; the answer is 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 5.0f), 0.0f);
    // A reversed range works too: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 1.5f), 10.0f);
    // As static_asserts these also require the functions to stay constexpr. Sign counts zero as
    // positive, which the damping test relies on when start and target are equal.
    static_assert(Mathf::Clamp01(2.0f) == 1.0f && Mathf::Clamp(-3, 0, 5) == 0);
    static_assert(Mathf::Sign(0.0f) == 1.0f && Mathf::Sign(-2.0f) == -1.0f);
}

TEST(MathfTest, Approximately) {
    // 1e-7 is about one float step above 1. The 1e-30 row below shows that the tolerance shrinks
    // near zero, so a fixed one such as 1e-6 would fail.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::IsFinite(1.0f));
    EXPECT_FALSE(Mathf::IsFinite(Mathf::Infinity));
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, maxSpeed;
    };
    const Case cases[] = {{0, 10, 0.3f, Mathf::Infinity},
                          {10, -5, 0.1f, Mathf::Infinity},
                          {0, 100, 0.5f, 20.0f},
                          {3, 3, 0.2f, Mathf::Infinity}};
    for (const Case& c : cases) {
        float value = c.from;
        float velocity = 0.0f;
        // Multiplying by the sign of the travel lets one pair of comparisons serve both rising and
        // falling cases.
        const float direction = Mathf::Sign(c.to - c.from);
        for (int frame = 0; frame < 1200; ++frame) {
            const float previous = value;
            value =
                Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, 1.0f / 60.0f);
            ASSERT_LE((value - c.to) * direction, 1e-6f) << "overshoot at frame " << frame;
            ASSERT_GE((value - previous) * direction, -1e-6f)
                << "moved backwards at frame " << frame;
            // With a cap of 20 units per second a frame may move at most 20 / 60, about 0.333
            // units; the factor 1.001 allows for rounding.
            if (c.maxSpeed < Mathf::Infinity) {
                ASSERT_LE(Mathf::Abs(value - previous), c.maxSpeed / 60.0f * 1.001f);
            }
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
    float velocity = 0.0f;
    // A time step of zero must leave value and velocity unchanged instead of producing a NaN from
    // a division by the step.
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 4.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 0.0f);
}

} // namespace
} // namespace engine
