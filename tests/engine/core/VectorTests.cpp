/*
 * Checks the vector types: arithmetic, conversions between sizes, and the geometric functions
 * built on them. Expected values are short enough to work out by hand, and the tables put ordinary
 * input next to degenerate input such as zero, tiny, parallel and opposite vectors. Where several
 * answers are valid, only the properties they share are checked, such as length and a right angle.
 * The tests are independent, but some run several steps on one vector, so the order of statements
 * inside them matters.
 */
#include "engine/core/math/MathIO.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector2Int.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VectorTest, BasicsAndConversions) {
    // These checks run at compile time, so they also require the constructors and operators they
    // use to stay constexpr.
    static_assert(Vector3() == Vector3::zero());
    static_assert(Vector3(1, 2, 3) + Vector3(1, 1, 1) == Vector3(2, 3, 4));
    static_assert(2.0f * Vector3(1, 2, 3) == Vector3(1, 2, 3) * 2.0f);
    static_assert(Vector3::Scale({1, 2, 3}, {2, 3, 4}) == Vector3(2, 6, 12));
    // Fixes the handedness of the axes: x cross y is +z, and forward is +z.
    static_assert(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
    static_assert(Vector3(Vector2(1, 2)) == Vector3(1, 2, 0));
    static_assert(Vector3(1, 2, 3).xy() == Vector2(1, 2));
    static_assert(Vector4(Vector3(1, 2, 3)) == Vector4(1, 2, 3, 0));
    static_assert(Vector4(1, 2, 3, 4).xyz() == Vector3(1, 2, 3));
    static_assert(Vector3(1, 2, 3)[2] == 3.0f && Vector4(1, 2, 3, 4)[3] == 4.0f);
    const Vector3 mixed = Vector3(1, 1, 1) + Vector2(1, 2); // Vector2 promotes to Vector3
    EXPECT_EQ(mixed, Vector3(2, 3, 1));
    // Step by step: (1, 2, 3) becomes (2, 3, 4), doubled (4, 6, 8), less 8 in z (4, 6, 0), halved
    // (2, 3, 0).
    Vector3 v(1, 2, 3);
    v += Vector3(1, 1, 1);
    v *= 2.0f;
    v -= Vector3(0, 0, 8);
    v /= 2.0f;
    EXPECT_EQ(v, Vector3(2, 3, 0));
    v[1] = 7.0f;
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_EQ(-v, Vector3(-2, -7, 0));
}

TEST(VectorTest, Vector2IntConversions) {
    struct Case {
        Vector2 v;
        Vector2Int round, floor, ceil;
    };
    // Rounding takes ties to even, so -2.5 gives -2 where floor gives -3. The first row shows the
    // same for 2.5 and 3.5, which give 2 and 4.
    const Case cases[] = {{{2.5f, 3.5f}, {2, 4}, {2, 3}, {3, 4}},
                          {{-2.5f, -0.4f}, {-2, 0}, {-3, -1}, {-2, 0}},
                          {{1.0f, -1.0f}, {1, -1}, {1, -1}, {1, -1}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Vector2Int::RoundToInt(c.v), c.round) << c.v;
        EXPECT_EQ(Vector2Int::FloorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(Vector2Int::CeilToInt(c.v), c.ceil) << c.v;
    }
    EXPECT_EQ(Vector2(Vector2Int(3, -4)), Vector2(3, -4));
    EXPECT_EQ(Vector2Int(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vector2Int(1, 2) * 3, Vector2Int(3, 6));
}

TEST(VectorTest, NormalizeZeroRule) {
    struct Case {
        Vector3 v;
        Vector3 expected;
    };
    // A vector whose length is 1e-5 or less counts as zero and stays zero instead of being blown
    // up to unit length; 2e-5 is long enough to normalize.
    const Case cases[] = {{{3, 0, 4}, {0.6f, 0, 0.8f}},
                          {{0, 0, 0}, {0, 0, 0}},
                          {{1e-6f, 0, 0}, {0, 0, 0}},
                          {{1e-5f, 0, 0}, {0, 0, 0}},
                          {{2e-5f, 0, 0}, {1, 0, 0}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Approximately(c.v.normalized(), c.expected))
            << c.v << " -> " << c.v.normalized();
        // The static and the member form must give identical results, not just close ones.
        EXPECT_EQ(Vector3::Normalize(c.v), c.v.normalized());
    }
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    // The w component counts towards the length, and the same cutoff applies.
    EXPECT_EQ(Vector4(0, 0, 0, 1e-6f).normalized(), Vector4::zero());
    Vector3 v(0, 5, 0);
    // Called without an argument, Normalize changes the vector itself, whereas normalized()
    // returns a new one.
    v.Normalize();
    EXPECT_EQ(v, Vector3::up());
}

TEST(VectorTest, Angle) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    // Lengths don't matter, only directions. A zero vector has none, and the answer is then 0
    // instead of NaN.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}, 90},   {{1, 0, 0}, {1, 0, 0}, 0},
                          {{1, 0, 0}, {-1, 0, 0}, 180}, {{1, 0, 0}, {1, 1, 0}, 45},
                          {{0, 0, 0}, {1, 0, 0}, 0},    {{2, 0, 0}, {-3, 0, 0}, 180},
                          {{1, 0, 0}, {1e-9f, 0, 0}, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f) << c.from << " " << c.to;
    }
    // The sign comes from the side of the axis on which the cross product lies: forward cross
    // right is up, so the angle is positive about up.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
                1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f,
                1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    // In two dimensions counterclockwise is positive.
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
}

TEST(VectorTest, ProjectReflect) {
    struct Case {
        Vector3 v, n, project, onPlane, reflect;
    };
    // Project divides by the squared length of n, so (0, 5, 0) gives the same 10 / 25 * 5 = 2 as a
    // unit normal. Reflect does not: 2 - 2 * 10 * 5 = -98. With a zero normal the projection is
    // zero and the other two return v.
    const Case cases[] = {
        {{1, 2, 3}, {0, 1, 0}, {0, 2, 0}, {1, 0, 3}, {1, -2, 3}},
        {{1, 2, 3}, {0, 5, 0}, {0, 2, 0}, {1, 0, 3}, {1, -98, 3}}, // Reflect expects a unit normal
        {{1, 1, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 1, 0}},
        {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Approximately(Vector3::Project(c.v, c.n), c.project)) << c.v << " on " << c.n;
        EXPECT_TRUE(Approximately(Vector3::ProjectOnPlane(c.v, c.n), c.onPlane))
            << c.v << " on " << c.n;
        EXPECT_TRUE(Approximately(Vector3::Reflect(c.v, c.n), c.reflect)) << c.v << " on " << c.n;
    }
    EXPECT_EQ(Vector2::Reflect({1, -1}, {0, 1}), Vector2(1, 1));
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
}

TEST(VectorTest, MoveTowardsClampMagnitudeMinMax) {
    EXPECT_TRUE(Approximately(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    // The limit of 3 exceeds the distance of 1, so the target is returned exactly, without
    // overshoot.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
    EXPECT_TRUE(Approximately(Vector3::ClampMagnitude({3, 0, 4}, 1), {0.6f, 0, 0.8f}));
    // Clamping only shortens: a vector of length 0.5 under a limit of 1 must come back unchanged.
    EXPECT_EQ(Vector3::ClampMagnitude({0.3f, 0, 0.4f}, 1), Vector3(0.3f, 0, 0.4f));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 2.0f), Vector3(4, 8, 12));
    EXPECT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(VectorTest, SlerpOfDirections) {
    const float s = std::sqrt(0.5f);
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    // Direction and length are blended separately. In the second row the direction ends at 45
    // degrees and the length at (2 + 4) / 2 = 3, hence 3 * s in x and y.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 0.5f, {s, s, 0}},
        {{2, 0, 0}, {0, 4, 0}, 0.5f, {3 * s, 3 * s, 0}}, // magnitude interpolates linearly
        {{1, 0, 0}, {0, 1, 0}, 0.0f, {1, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}, 1.0f, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, 2.0f, {0, 1, 0}}, // clamped
        {{1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}}, // parallel
        {{0, 0, 0}, {0, 2, 0}, 0.5f, {0, 1, 0}}, // zero input: plain lerp
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Approximately(Vector3::Slerp(c.a, c.b, c.t), c.expected))
            << Vector3::Slerp(c.a, c.b, c.t);
    }
    // Without clamping, t = 2 doubles the quarter turn to 180 degrees.
    EXPECT_TRUE(Approximately(Vector3::SlerpUnclamped({1, 0, 0}, {0, 1, 0}, 2.0f), {-1, 0, 0}));
    // Anti-parallel: halfway is a unit vector perpendicular to both.
    const Vector3 mid = Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(mid, {1, 0, 0}), 0.0f, 1e-5f);
    // Whatever axis was chosen for the half turn, its end must still be the target.
    EXPECT_TRUE(Approximately(Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 1.0f), {-1, 0, 0}));
}

TEST(VectorTest, RotateTowards) {
    // The angle limit is in radians, unlike the degrees of Angle. Of the 90 degrees to the target
    // 45 are turned, and the length grows from 1 by at most 0.5 towards 2, giving 1.5.
    const Vector3 r = Vector3::RotateTowards({1, 0, 0}, {0, 0, 2}, Mathf::PI / 4, 0.5f);
    const float s = std::sqrt(0.5f);
    EXPECT_TRUE(Approximately(r, Vector3(s, 0, s) * 1.5f)) << r;
    EXPECT_TRUE(
        Approximately(Vector3::RotateTowards({1, 0, 0}, {0, 0, 2}, 10.0f, 10.0f), {0, 0, 2}));
    // Opposite vectors leave the plane of rotation open, so only the quarter turn and the length
    // are checked; a length step of 0 keeps it at 1.
    const Vector3 opposite = Vector3::RotateTowards({1, 0, 0}, {-1, 0, 0}, Mathf::PI / 2, 0.0f);
    EXPECT_NEAR(Vector3::Dot(opposite, {1, 0, 0}), 0.0f, 1e-5f);
    EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-5f);
}

TEST(VectorTest, OrthoNormalize) {
    Vector3 normal(0, 2, 0);
    Vector3 tangent(1, 1, 0);
    // Both arguments are changed in place. The normal is scaled to (0, 1, 0), then the tangent
    // loses its part along it: (1, 1, 0) becomes (1, 0, 0).
    Vector3::OrthoNormalize(normal, tangent);
    EXPECT_TRUE(Approximately(normal, {0, 1, 0}));
    EXPECT_TRUE(Approximately(tangent, {1, 0, 0}));
    Vector3 parallel(0, 3, 0);
    // Removing the part along the normal leaves nothing of a parallel vector, so some other
    // perpendicular unit vector has to be supplied.
    Vector3::OrthoNormalize(normal, parallel);
    EXPECT_NEAR(parallel.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(parallel, normal), 0.0f, 1e-5f);
}

TEST(VectorTest, SmoothDampConverges) {
    Vector3 value(0, 0, 0);
    // Carried from frame to frame by SmoothDamp, so it must live outside the loop and start at
    // zero.
    Vector3 velocity;
    const Vector3 target(3, -4, 12);
    for (int frame = 0; frame < 600; ++frame) {
        value = Vector3::SmoothDamp(value, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // The path starts at the origin, so a positive dot product means the value has passed the
        // target along its direction of travel. The product is scaled by the target's length of
        // 13, which makes the limit about 8e-6 units.
        ASSERT_LE(Vector3::Dot(value - target, target), 1e-4f) << "overshoot at frame " << frame;
    }
    EXPECT_TRUE(Approximately(value, target, 1e-3f)) << value;
}

} // namespace
} // namespace engine
