/*
 * Checks rectangles, boxes, rays and planes against results worked out by hand. Most tests run a
 * table of cases through one query and print the failing input. The shapes treat their edges
 * differently: a Rect leaves out its maximum edge, while Bounds include their whole surface.
 */
#include "engine/core/math/Bounds.h"
#include "engine/core/math/MathIO.h"
#include "engine/core/math/Plane.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, ContainsIsInclusiveMinExclusiveMax) {
    // The arguments are x, y, width and height, so the far edges lie at 1 + 3 and 2 + 4.
    const Rect r(1, 2, 3, 4); // x in [1, 4), y in [2, 6)
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {{{1, 2}, true},    {{4, 2}, false},          {{1, 6}, false},
                          {{4, 6}, false},   {{3.999f, 5.999f}, true}, {{0.999f, 3}, false},
                          {{2.5f, 4}, true}, {{2.5f, 1.999f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
    }
}

TEST(RectTest, Accessors) {
    const Rect r = Rect::MinMaxRect(1, 2, 4, 6);
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_EQ(r.center(), Vector2(2.5f, 4));
    EXPECT_EQ(r.size(), Vector2(3, 4));
    EXPECT_EQ(r.position(), Vector2(1, 2));
    EXPECT_EQ(r.min(), Vector2(1, 2));
    EXPECT_EQ(r.max(), Vector2(4, 6));
    // The other rectangle covers x 3 to 5 and y 5 to 7, so they share the corner from (3, 5) to
    // (4, 6).
    EXPECT_TRUE(r.Overlaps(Rect(3, 5, 2, 2)));
    EXPECT_FALSE(r.Overlaps(Rect(4, 2, 1, 1))); // touching edge
    EXPECT_FALSE(r.Overlaps(Rect(10, 10, 1, 1)));
}

TEST(BoundsTest, ClosestPointAndSqrDistance) {
    // The second argument is the full size, and the extents are half of it.
    const Bounds b({0, 0, 0}, {2, 4, 6}); // extents (1, 2, 3)
    struct Case {
        Vector3 p, closest;
        float sqrDistance;
    };
    // For (-3, 5, 0) the nearest point is (-1, 2, 0), 2 away in x and 3 in y, hence 4 + 9.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, 0},   {{0.5f, -1, 2}, {0.5f, -1, 2}, 0},
                          {{5, 0, 0}, {1, 0, 0}, 16},  {{-3, 5, 0}, {-1, 2, 0}, 4 + 9},
                          {{2, 3, -4}, {1, 2, -3}, 3}, {{1, 2, 3}, {1, 2, 3}, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(b.ClosestPoint(c.p), c.closest) << c.p;
        EXPECT_FLOAT_EQ(b.SqrDistance(c.p), c.sqrDistance) << c.p;
        // A distance of zero must mean inside, which makes the corner (1, 2, 3) count as
        // contained.
        EXPECT_EQ(b.Contains(c.p), c.sqrDistance == 0.0f) << c.p;
    }
}

TEST(BoundsTest, EncapsulateExpandIntersects) {
    // An empty box still holds its centre, so the origin stays part of the result and keeps the
    // minimum y and z at 0 after the two points.
    Bounds b({0, 0, 0}, {0, 0, 0});
    b.Encapsulate(Vector3(1, 2, 3));
    b.Encapsulate(Vector3(-1, 0, 1));
    EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
    EXPECT_EQ(b.max(), Vector3(1, 2, 3));
    // This box runs from (-1, 4, -1) to (1, 6, 1), so only the minimum z and maximum y move.
    b.Encapsulate(Bounds({0, 5, 0}, {2, 2, 2}));
    EXPECT_EQ(b.min(), Vector3(-1, 0, -1));
    EXPECT_EQ(b.max(), Vector3(1, 6, 3));
    EXPECT_EQ(b.size(), Vector3(2, 6, 4));
    // The amount is added to the full size, which moves each face by 1.
    b.Expand(2.0f);
    EXPECT_EQ(b.size(), Vector3(4, 8, 6));
    Bounds s;
    s.SetMinMax({1, 1, 1}, {3, 5, 7});
    EXPECT_EQ(s.center, Vector3(2, 3, 4));
    EXPECT_EQ(s.extents, Vector3(1, 2, 3));
    // The box starts at x = 3.5 - 0.5 = 3, exactly on the other's face; at 3.6 it starts at 3.1
    // and misses.
    EXPECT_TRUE(s.Intersects(Bounds({3.5f, 3, 4}, {1, 1, 1}))); // touching face
    EXPECT_FALSE(s.Intersects(Bounds({3.6f, 3, 4}, {1, 1, 1})));
}

TEST(BoundsTest, IntersectRay) {
    const Bounds b({0, 0, 5}, {2, 2, 2});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // Distances are in world units whatever the direction's length: (-2, 0, 0) from x = 3 reaches
    // the face at x = 1 after 2. A ray starting inside hits at 0. The last ray reaches z = 4 after
    // 4 / 5 * sqrt(26) = 4.0792, at y = 0.8.
    const Case cases[] = {
        {Ray({0, 0, 0}, {0, 0, 1}), true, 4},  {Ray({0, 0, 0}, {0, 0, -1}), false, 0},
        {Ray({0, 0, 5}, {1, 0, 0}), true, 0},  {Ray({3, 0, 5}, {-2, 0, 0}), true, 2},
        {Ray({0, 2, 0}, {0, 0, 1}), false, 0}, {Ray({0, 0, 0}, {0, 1, 5}), true, 4.0792f}};
    for (const Case& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, distance), c.hit) << c.ray;
        // The distance is checked only for hits; what a miss leaves in it is not part of this
        // test.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-3f) << c.ray;
        }
    }
}

TEST(RayTest, NormalisesDirection) {
    const Ray r({1, 0, 0}, {0, 0, 10});
    EXPECT_EQ(r.direction, Vector3::forward());
    EXPECT_EQ(r.GetPoint(2.5f), Vector3(1, 0, 2.5f));
}

TEST(PlaneTest, Raycast) {
    const Plane ground(Vector3::up(), Vector3(0, 1, 0)); // y = 1
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // A plane behind the ray is a miss with a negative distance, and a parallel ray is a miss with
    // 0. Hits count from either side. The slanted ray falls 2 units at 45 degrees, which takes 2 *
    // sqrt(2).
    const Case cases[] = {{Ray({0, 5, 0}, {0, -1, 0}), true, 4},
                          {Ray({0, 5, 0}, {0, 1, 0}), false, -4},
                          {Ray({0, 5, 0}, {1, 0, 0}), false, 0},
                          {Ray({0, -1, 0}, {0, 1, 0}), true, 2},
                          {Ray({0, 3, 0}, {0, -1, 1}), true, 2.828427f}};
    for (const Case& c : cases) {
        // The odd start value shows that Raycast writes the result on a miss too.
        float enter = 123.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.ray;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.ray;
    }
}

TEST(PlaneTest, DistanceSideClosestPoint) {
    // The normal is brought to length 1 but the 3 is kept as given, so the signed distance is y +
    // 3.
    const Plane p(Vector3(0, 2, 0), 3.0f); // y = -3
    EXPECT_EQ(p.normal, Vector3::up());
    EXPECT_EQ(p.GetDistanceToPoint({5, 0, 1}), 3.0f);
    EXPECT_TRUE(p.GetSide({0, 0, 0}));
    EXPECT_FALSE(p.GetSide({0, -4, 0}));
    EXPECT_EQ(p.ClosestPointOnPlane({5, 7, 1}), Vector3(5, -3, 1));
    // The order of the corners sets the side the normal points to: (0, 0, 1) cross (1, 0, 0) is
    // up, and swapping the last two would turn it down.
    const Plane tri({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_TRUE(Approximately(tri.normal, Vector3::up()));
}

} // namespace
} // namespace engine
