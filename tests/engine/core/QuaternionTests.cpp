/*
 * Checks that quaternions agree with the engine's conventions for Euler angles, axes and
 * composition, and that conversions to other forms and back keep the rotation. Hand-worked tables
 * cover the axis cases and the degenerate inputs, such as zero vectors, parallel and opposite
 * directions, and gimbal lock. A seeded random run then repeats the main round trips on many
 * rotations. Since q and -q are the same rotation, results are compared with Approximately, which
 * accepts either sign, and with == where the exact components matter.
 */
#include "engine/core/math/MathIO.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Random.h"

#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Compares axis by axis through DeltaAngle, so 359.9999 and 0 count as near. It compares angles,
// not rotations: two different triples for the same rotation do not match.
bool AnglesNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    return Mathf::Abs(Mathf::DeltaAngle(a.x, b.x)) <= eps &&
           Mathf::Abs(Mathf::DeltaAngle(a.y, b.y)) <= eps &&
           Mathf::Abs(Mathf::DeltaAngle(a.z, b.z)) <= eps;
}

TEST(QuaternionTest, DefaultIsIdentity) {
    static_assert(Quaternion() == Quaternion(0, 0, 0, 1));
    static_assert(Quaternion::identity() * Vector3(1, 2, 3) == Vector3(1, 2, 3));
    EXPECT_EQ(Quaternion().eulerAngles(), Vector3::zero());
}

TEST(QuaternionTest, EulerOrderIsZThenXThenY) {
    struct Case {
        Vector3 euler, v, expected;
    };
    const Case cases[] = {
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        // z first, then x, then y: right -z90-> up -x90-> forward -y90-> right.
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
        // forward -z-> forward -x90-> down -y90-> down.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        // right -z90-> up -x0-> up -y-> up; forward -x90-> down.
        {{0, 45, 90}, Vector3::right(), Vector3::up()},
    };
    for (const Case& c : cases) {
        const Vector3 r = Quaternion::Euler(c.euler) * c.v;
        EXPECT_TRUE(Approximately(r, c.expected)) << c.euler << " * " << c.v << " = " << r;
    }
    // Euler takes x, y, z, but the product is written y * x * z because the rightmost factor turns
    // the vector first. The different angles 20, 30 and 10 would expose any swap.
    const Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) *
                                Quaternion::AngleAxis(20, Vector3::right()) *
                                Quaternion::AngleAxis(10, Vector3::forward());
    EXPECT_TRUE(Approximately(Quaternion::Euler(20, 30, 10), composed))
        << Quaternion::Euler(20, 30, 10);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in, expected;
    };
    // Angles are read back in the range from 0 up to 360, so -10 becomes 350 and 720 becomes 0.
    // Pitches of 89 and -89 are close to gimbal lock but must still return all three angles
    // separately.
    const Case cases[] = {
        {{0, -90, 60}, {0, 270, 60}}, // the flip example
        {{10, 20, 30}, {10, 20, 30}},       {{-10, -20, -30}, {350, 340, 330}},
        {{45, 0, 0}, {45, 0, 0}},           {{0, 0, 0}, {0, 0, 0}},
        {{0, 180, 0}, {0, 180, 0}},         {{89, 10, 10}, {89, 10, 10}},
        {{-89, 200, 100}, {271, 200, 100}}, {{360, 720, -360}, {0, 0, 0}},
        {{120, 0, 0}, {60, 180, 180}}, // x outside [-90, 90] reads back as the equivalent triple
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_TRUE(AnglesNear(e, c.expected)) << c.in << " -> " << e;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // Negative zero compares equal to zero and passes the check above, so its sign bit is
            // tested separately.
            EXPECT_FALSE(std::signbit(e[i])) << c.in << " -> " << e;
            // Adding 360 to a tiny negative angle such as -1e-6 rounds to exactly 360 in float,
            // which must not be returned.
            EXPECT_LT(e[i], 360.0f);
        }
        // Besides the angles, the rotation itself has to survive, whichever triple was chosen for
        // it.
        EXPECT_TRUE(Approximately(Quaternion::Euler(e), Quaternion::Euler(c.in)))
            << c.in << " -> " << e;
    }
}

TEST(QuaternionTest, GimbalLockReadsBackEquivalentRotation) {
    // With the pitch at 90 or -90, yaw and roll turn about the same axis. Only their difference or
    // sum can be recovered, so the loop compares rotations and not the input triples.
    const Vector3 cases[] = {{90, 0, 0},    {90, 30, 0},        {90, 0, 40},
                             {90, 30, 40},  {-90, 30, 40},      {270, 10, 350},
                             {90, 180, 90}, {89.9999f, 20, 70}, {-90, -45, 45}};
    for (const Vector3& in : cases) {
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(Mathf::IsFinite(e.x) && Mathf::IsFinite(e.y) && Mathf::IsFinite(e.z)) << in;
        EXPECT_TRUE(Approximately(Quaternion::Euler(e), q, 2e-5f)) << in << " -> " << e;
        // DeltaAngle gives -90 for a pitch of 90 and +90 for 270, so the absolute value covers
        // both poles.
        EXPECT_NEAR(Mathf::Abs(Mathf::DeltaAngle(e.x, 0.0f)), 90.0f, 1e-3f) << in << " -> " << e;
    }
    EXPECT_TRUE(AnglesNear(Quaternion::Euler(90, 30, 0).eulerAngles(), {90, 30, 0}));
    EXPECT_TRUE(AnglesNear(Quaternion::Euler(90, 0, 0).eulerAngles(), {90, 0, 0}));
    // At the pole roll is reported as 0 and yaw takes up the whole turn: 50 - 20 = 30 looking
    // down, 50 + 20 = 70 looking up.
    EXPECT_TRUE(AnglesNear(Quaternion::Euler(90, 50, 20).eulerAngles(), {90, 30, 0}));   // y - z
    EXPECT_TRUE(AnglesNear(Quaternion::Euler(-90, 50, 20).eulerAngles(), {270, 70, 0})); // y + z
    Quaternion q;
    q.SetEulerAngles({10, 20, 30});
    EXPECT_TRUE(Approximately(q, Quaternion::Euler(10, 20, 30)));
}

TEST(QuaternionTest, AngleAxis) {
    // The axis has length 2 on purpose: it must be normalized, or the result would not be a unit
    // quaternion.
    const Quaternion q = Quaternion::AngleAxis(90, Vector3(0, 2, 0));
    EXPECT_TRUE(Approximately(q * Vector3::forward(), Vector3::right()));
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 90.0f, 1e-4f);
    EXPECT_TRUE(Approximately(axis, Vector3::up()));
    // A rotation of zero has no particular axis, so only the angle is checked.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // An axis without direction gives no rotation, even though the angle is 45.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, LookRotation) {
    struct Case {
        Vector3 forward, up;
    };
    // Forward need not be a unit vector. Three rows have forward parallel or opposite to up, which
    // leaves the roll undefined, yet a valid rotation that faces forward must still come out.
    const Case cases[] = {{{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}},
                          {{1, 2, 3}, {0, 1, 0}}, {{0, 1, 0}, {0, 1, 0}}, {{0, -5, 0}, {0, 1, 0}},
                          {{1, 1, 0}, {1, 1, 0}}, {{0, 0, 1}, {1, 0, 0}}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // The dot product of q with itself is its squared length, so this checks for a unit
        // quaternion.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Approximately(q * Vector3::forward(), c.forward.normalized())) << c.forward;
        const Vector3 up = q * Vector3::up();
        EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0.0f, 1e-5f);
        // The cross product vanishes when forward and up are parallel, as for (0, -5, 0) and (0,
        // 1, 0). There is no up side to test then, and the right-angle check above has to do.
        if (Vector3::Cross(c.forward, c.up).magnitude() > 1e-3f) {
            // y stays on the up side, in the plane of forward and up.
            EXPECT_GT(Vector3::Dot(up, c.up), 0.0f) << c.forward;
            // The cross product points sideways; an up vector with no part along it means that the
            // rotation adds no roll.
            EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).normalized()), 0.0f,
                        1e-5f);
        }
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(
        Approximately(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // Looking straight down is parallel to the default up, and the fallback is expected to be a
    // plain pitch of 90 degrees without yaw or roll.
    EXPECT_TRUE(
        Approximately(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0)));
}

TEST(QuaternionTest, FromToRotation) {
    struct Case {
        Vector3 from, to;
    };
    // For opposite vectors the cross product gives no axis, and any axis at right angles to them
    // would do. The checks therefore look at where the vector lands and how far it turned, not at
    // the axis.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},     {{0, 0, 1}, {0, 0, -1}},
                          {{1, 0, 0}, {-1, 0, 0}},    {{0, 1, 0}, {0, -1, 0}},
                          {{1, 2, 3}, {-1, -2, -3}},  {{1, 2, 3}, {2, 4, 6}},
                          {{1, 2, 3}, {-3, 1, 0.5f}}, {{0, 0, 2}, {0, 0, 5}}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Approximately(q * c.from.normalized(), c.to.normalized()))
            << c.from << " -> " << c.to;
        // The turn must be the shortest one. An extra twist about the target direction would pass
        // the check above but make this angle larger.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to),
                    1e-2f);
    }
    // A zero vector has no direction to turn from, so the identity is returned.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, SlerpLerpAndAngle) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_TRUE(
        Approximately(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    // Slerp clamps t to 1 and stops at b; the unclamped form goes on to 2 * 90 = 180 degrees.
    EXPECT_TRUE(Approximately(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(Approximately(Quaternion::SlerpUnclamped(a, b, 2.0f),
                              Quaternion::AngleAxis(180, Vector3::up())));
    // Halfway between the two, a normalized lerp meets the slerp by symmetry; at other values of t
    // they would differ a little.
    EXPECT_TRUE(
        Approximately(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    // Shortest path even when b is given as -b.
    const Quaternion minusB(-b.x, -b.y, -b.z, -b.w);
    // The four-component dot product of a and -b is negative, -cos 45, about -0.707. Without
    // switching a sign the blend would take the long way of 270 degrees.
    EXPECT_TRUE(Approximately(Quaternion::Slerp(a, minusB, 0.5f),
                              Quaternion::AngleAxis(45, Vector3::up())));
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(a, minusB), 90.0f, 1e-4f);
    // Equal rotations must give exactly 0, although a dot product rounded slightly below 1 would
    // turn into a visible angle through an arccosine.
    EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
    // For 0.01 degrees the dot product differs from 1 by only about 4e-9, which float cannot hold.
    // Taking the arccosine of it would give 0 and miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 0), Quaternion::Euler(0, 0, 0.01f)),
                0.01f, 1e-4f);
}

TEST(QuaternionTest, RotateTowards) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::AngleAxis(90, Vector3::right());
    struct Case {
        float maxDegrees, expectedAngle;
    };
    // The step is a limit, not a distance to cover: 200 stops at the target after 90 degrees, and
    // 0 stays at the start.
    const Case cases[] = {{10, 10}, {45, 45}, {90, 90}, {200, 90}, {0, 0}};
    for (const Case& c : cases) {
        const Quaternion r = Quaternion::RotateTowards(from, to, c.maxDegrees);
        EXPECT_NEAR(Quaternion::Angle(from, r), c.expectedAngle, 1e-3f) << c.maxDegrees;
        // The angles to both ends must add up to 90, which holds only if the result lies on the
        // shortest arc between them.
        EXPECT_NEAR(Quaternion::Angle(r, to), 90.0f - c.expectedAngle, 1e-3f) << c.maxDegrees;
    }
    // The angle between equal rotations is zero, so the step cannot be found by dividing by it.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);
}

TEST(QuaternionTest, InverseAndComposition) {
    const Quaternion q = Quaternion::Euler(30, 60, -20);
    const Quaternion p = Quaternion::Euler(-50, 10, 80);
    const Vector3 v(1, -2, 3);
    EXPECT_TRUE(Approximately(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(Approximately(q * Quaternion::Inverse(q), Quaternion::identity()));
    // In q * p the right factor acts first, as with matrices.
    EXPECT_TRUE(Approximately((q * p) * v, q * (p * v)));
    // At three times the length the conjugate alone would give 9 times the identity, so Inverse
    // has to divide by the squared length.
    const Quaternion scaled(q.x * 3, q.y * 3, q.z * 3, q.w * 3);
    EXPECT_TRUE(Approximately(Quaternion::Inverse(scaled) * scaled, Quaternion::identity()));
    EXPECT_TRUE(Approximately(scaled.normalized(), q));
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
    // Approximately compares rotations and accepts the opposite sign, while == compares the
    // components.
    EXPECT_TRUE(Approximately(Quaternion(0, 0, 0, 1), Quaternion(0, 0, 0, -1)));
    EXPECT_FALSE(Quaternion(0, 0, 0, 1) == Quaternion(0, 0, 0, -1));
}

TEST(QuaternionTest, RandomRotationsRoundTrip) {
    // The fixed seed makes a failing sample come up again on the next run.
    Random::Stream rng(2024);
    // Among the samples near the lock, i = 8 gives a pitch close to 90 and i = 12 one close to
    // -90, so both poles are covered.
    for (int i = 0; i < 2000; ++i) {
        // Every fourth sample sits exactly at or very near gimbal lock.
        const float x = i % 4 == 0 ? (i % 8 == 0 ? 90.0f : -90.0f) + rng.Range(-1e-3f, 1e-3f)
                                   : rng.Range(-360.0f, 360.0f);
        const Vector3 in(x, rng.Range(-360.0f, 360.0f), rng.Range(-360.0f, 360.0f));
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.eulerAngles();
        ASSERT_TRUE(Approximately(Quaternion::Euler(e), q, 5e-5f)) << in << " -> " << e;

        const Quaternion r = rng.rotation();
        const Vector3 f = r * Vector3::forward();
        const Vector3 u = r * Vector3::up();
        // The images of forward and up fix a rotation completely, so LookRotation must be able to
        // rebuild it from them.
        ASSERT_TRUE(Approximately(Quaternion::LookRotation(f, u), r, 1e-4f)) << r;
        const Vector3 a = rng.onUnitSphere();
        const Vector3 b = rng.onUnitSphere();
        ASSERT_TRUE(Approximately(Quaternion::FromToRotation(a, b) * a, b, 1e-4f)) << a << " " << b;
        // With no translation and unit scale the matrix holds just the rotation, so a failure
        // points to the conversion between matrix and quaternion.
        ASSERT_TRUE(Approximately(Matrix4x4::TRS({}, r, Vector3::one()).rotation(), r, 1e-4f)) << r;
    }
}

} // namespace
} // namespace engine
