/*
 * Pins down the conventions of Matrix4x4: storage order, the order in which transforms combine,
 * and the directions its camera matrices use. Matrices are built from known parts and then
 * compared with the same result reached another way, such as quaternion arithmetic, a product of
 * simpler matrices, or a hand-worked point. Inverses are checked by multiplying back to the
 * identity. Results that went through rounding use Approximately, while copied or exactly
 * representable values are compared with EXPECT_EQ.
 */
#include "engine/core/math/MathIO.h"
#include "engine/core/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Matrix4x4Test, LayoutIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // Element (row, column) is stored at column * 4 + row, so the translation in column 3 occupies
    // indices 12 to 14 and t(0, 3) is m[12].
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.data()[14], 3.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(t.GetPosition(), Vector3(1, 2, 3));
    static_assert(Matrix4x4() == Matrix4x4::identity());
    static_assert(Matrix4x4::zero().m[0] == 0.0f);
    Matrix4x4 s;
    s.SetColumn(1, {5, 6, 7, 8});
    // The third entry of column 1 is row 2, column 1; transposing moves it to row 1, column 2.
    EXPECT_EQ(s(2, 1), 7.0f);
    EXPECT_EQ(s.transpose()(1, 2), 7.0f);
}

TEST(Matrix4x4Test, TrsInverseRoundTrip) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    // The rows go from the identity over a rigid transform and an uneven scale to a mirrored
    // matrix at a pitch of 90 degrees. In the last one the negative sign has to be read back on x
    // for lossyScale and rotation to match.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                          {{1, 2, 3}, {30, 45, 60}, {1, 1, 1}},
                          {{-5, 0.5f, 10}, {-20, 170, 5}, {2, 3, 0.5f}},
                          {{0, 0, 0}, {90, 0, 0}, {-1, 1, 1}}};
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {1, -2, 3}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        const Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(Approximately(m * inv, Matrix4x4::identity())) << m * inv;
        EXPECT_TRUE(Approximately(inv * m, Matrix4x4::identity())) << inv * m;
        // The rightmost factor acts first: scale, then rotate, then translate. Another order would
        // give a different matrix once the scale is uneven or the position is not zero.
        EXPECT_TRUE(Approximately(m, Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(q) *
                                         Matrix4x4::Scale(c.scale)));
        for (const Vector3& p : points) {
            const Vector3 expected = c.position + q * Vector3::Scale(c.scale, p);
            EXPECT_TRUE(Approximately(m.MultiplyPoint(p), expected)) << c.euler << " " << p;
            EXPECT_TRUE(Approximately(m.MultiplyPoint3x4(p), expected)) << c.euler << " " << p;
            // Directions take rotation and scale but not the translation, so c.position is absent
            // here.
            EXPECT_TRUE(Approximately(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p)))
                << c.euler << " " << p;
            EXPECT_TRUE(Approximately(inv.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-4f))
                << c.euler << " " << p;
        }
        EXPECT_TRUE(Approximately(m.lossyScale(), c.scale)) << m.lossyScale();
        EXPECT_TRUE(Approximately(m.rotation(), q)) << m.rotation() << " vs " << q;
        // Taking the matrix apart and composing it again must give the same matrix, so the three
        // getters have to agree with each other on signs.
        EXPECT_TRUE(
            Approximately(Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale()), m));
    }
    // A singular matrix has no inverse and yields the zero matrix. One scale factor of zero is
    // enough for that.
    EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, GeneralInverse) {
    Matrix4x4 a;
    // The values fill the columns in turn, which makes the bottom row 3, 2, 1, 4. An inverse that
    // takes the bottom row to be 0, 0, 0, 1 would fail here.
    const float values[16] = {2, 0, 1, 3, 1, 1, 0, 2, 0, 3, 1, 1, 1, 0, 2, 4};
    for (int i = 0; i < 16; ++i) {
        a.m[i] = values[i];
    }
    EXPECT_TRUE(Approximately(a * a.inverse(), Matrix4x4::identity(), 1e-5f)) << a * a.inverse();
    const Vector4 v(1, 2, 3, 4);
    EXPECT_TRUE(Approximately(a.inverse() * (a * v), v, 1e-4f));
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
    Matrix4x4 m;
    // With w = 2 the full point transform divides (2, 4, 6) down to (1, 2, 3), whereas the 3x4
    // form leaves out the last row and the division.
    m(3, 3) = 2.0f;
    EXPECT_EQ(m.MultiplyPoint({2, 4, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(m.MultiplyPoint3x4({2, 4, 6}), Vector3(2, 4, 6));
}

TEST(Matrix4x4Test, PerspectiveMapsNearAndFarToClipRange) {
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
    struct Case {
        Vector3 view, ndc;
    };
    // The camera looks along -z. With 90 degrees of vertical field and an aspect of 2, the view at
    // distance 10 reaches 10 up and 20 sideways, so (-20, -10, -10) lands on a corner. Its depth
    // is 101/99 - 200/(99 * 10) = 0.81818, since depth is not linear in distance.
    const Case cases[] = {{{0, 0, -1}, {0, 0, -1}},
                          {{0, 0, -100}, {0, 0, 1}},
                          {{2, 1, -1}, {1, 1, -1}},
                          {{-20, -10, -10}, {-1, -1, 0.8181818f}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Approximately(p.MultiplyPoint(c.view), c.ndc, 1e-4f))
            << p.MultiplyPoint(c.view);
    }
}

TEST(Matrix4x4Test, OrthoMapsBoxToClipCube) {
    // Near and far are distances in front of the camera, so they correspond to z = -0.5 and z =
    // -10.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10.0f);
    EXPECT_TRUE(Approximately(o.MultiplyPoint({-2, -1, -0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Approximately(o.MultiplyPoint({2, 1, -10}), {1, 1, 1}));
}

TEST(Matrix4x4Test, LookAtPlacesZTowardsTarget) {
    const Vector3 eye(1, 2, 3);
    const Vector3 target(1, 2, 10);
    // LookAt gives the pose of an object at eye whose +z faces the target. A view matrix needs its
    // inverse and a z flip, as built further down.
    const Matrix4x4 m = Matrix4x4::LookAt(eye, target, Vector3::up());
    EXPECT_TRUE(Approximately(m.GetPosition(), eye));
    EXPECT_TRUE(Approximately(m.MultiplyVector(Vector3::forward()), Vector3::forward()));
    const Matrix4x4 side = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up());
    EXPECT_TRUE(Approximately(side.MultiplyVector(Vector3::forward()), Vector3::right()));
    // The view matrix for the OpenGL projections: the target ends up straight ahead on -z.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * m.inverse();
    // The inverse puts the target at (0, 0, 7), 10 - 3 units ahead; the flip, applied after it,
    // turns that into -7.
    EXPECT_TRUE(Approximately(view.MultiplyPoint(target), {0, 0, -7}, 1e-4f))
        << view.MultiplyPoint(target);
}

} // namespace
} // namespace engine
