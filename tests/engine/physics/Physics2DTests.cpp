/*
 * Checks 2D raycasts against boxes and circles placed in a world. The rays are cast straight after
 * the objects are set up or changed, with no simulation step between, so the queries must reflect
 * the current transforms and active states.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

TEST(Physics2DTests, RaycastHitsTheNearestBoxOrCircle) {
    World world;
    SceneObject& box = world.scene().CreateObject("Box");
    box.transform().SetPosition(Vector3(5, 0, 0));
    box.AddComponent<BoxCollider2D>().size = Vector2(2, 2);
    SceneObject& circle = world.scene().CreateObject("Circle");
    circle.transform().SetPosition(Vector3(2, 0, 0));
    circle.AddComponent<CircleCollider2D>().radius = 0.5f;

    RaycastHit2D hit = Physics2D::Raycast(Vector2(), Vector2(1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, circle.GetComponent<CircleCollider2D>());
    // The circle's near edge lies at 2 - 0.5 = 1.5, in front of the box's face at 5 - 1 = 4.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    EXPECT_TRUE(Approximately(Vector3(hit.normal), Vector3(-1, 0, 0)));

    circle.SetActive(false);
    hit = Physics2D::Raycast(Vector2(), Vector2(1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, box.GetComponent<BoxCollider2D>());
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-5f);
    // The box's face is 4 m away, beyond the 3 m range, and the circle is still inactive.
    EXPECT_FALSE(Physics2D::Raycast(Vector2(), Vector2(1, 0), 3.0f));
    EXPECT_FALSE(Physics2D::Raycast(Vector2(), Vector2(0, 1)));
}

TEST(Physics2DTests, RotatedAndScaledBox) {
    World world;
    SceneObject& box = world.scene().CreateObject("Box");
    box.transform().SetPosition(Vector3(5, 0, 0));
    box.transform().SetRotation(Quaternion::AngleAxis(45, Vector3::forward()));
    box.transform().SetLocalScale(Vector3(2, 2, 1));
    box.AddComponent<BoxCollider2D>();
    const RaycastHit2D hit = Physics2D::Raycast(Vector2(), Vector2(1, 0));
    ASSERT_TRUE(hit);
    // The scale makes a 2 x 2 square, whose half diagonal is √2 ≈ 1.414. Turned by 45 degrees, its
    // corner is met at about 3.586.
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-4f); // a corner faces the ray
}

} // namespace
} // namespace engine
