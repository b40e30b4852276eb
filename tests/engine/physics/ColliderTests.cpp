/*
 * Checks collider geometry and queries in a small physics world: bounds, closest points,
 * single-collider rays, and what happens when fields are edited or invalid. Objects are set up or
 * changed first, and most tests then call Step before they read bounds or cast rays, so that the
 * edits are taken over.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

TEST(ColliderTests, BoundsApplyCentreAndScale) {
    PhysicsTestWorld scene(false);
    SceneObject& box = scene.AddStaticBox("Box", Vector3(1, 0, 0), Vector3(1, 2, 3));
    box.GetComponent<BoxCollider>()->center = Vector3(0, 1, 0);
    box.transform().SetLocalScale(Vector3(2, 1, 1));
    scene.Step(1);
    // The centre offset (0, 1, 0) is added to the position (1, 0, 0). The size (1, 2, 3) is scaled
    // per axis by (2, 1, 1) to (2, 2, 3).
    const Bounds bounds = box.GetComponent<Collider>()->bounds();
    EXPECT_TRUE(Approximately(bounds.center, Vector3(1, 1, 0), 1e-4f));
    EXPECT_TRUE(Approximately(bounds.size(), Vector3(2, 2, 3), 1e-4f));
}

TEST(ColliderTests, ClosestPointOutsideAndInside) {
    PhysicsTestWorld scene(false);
    Collider& box =
        *scene.AddStaticBox("Box", Vector3(), Vector3(2, 2, 2)).GetComponent<Collider>();
    // The box reaches 1 unit from its centre, so x = 3 is pulled back to 1. A point inside comes
    // back unchanged.
    EXPECT_TRUE(Approximately(box.ClosestPoint(Vector3(3, 0.5f, 0)), Vector3(1, 0.5f, 0), 1e-3f));
    EXPECT_EQ(box.ClosestPoint(Vector3(0.2f, 0.1f, 0)), Vector3(0.2f, 0.1f, 0));
}

TEST(ColliderTests, RaycastAgainstOneColliderOnly) {
    PhysicsTestWorld scene(false);
    // This box lies on the ray in front of the sphere, so a query against the whole scene would
    // hit it first.
    scene.AddStaticBox("Near", Vector3(2, 0, 0), Vector3::one());
    Collider& far = *scene.AddSphere("Far", Vector3(5, 0, 0)).GetComponent<Collider>();
    RaycastHit hit;
    ASSERT_TRUE(far.Raycast(Ray(Vector3(), Vector3(1, 0, 0)), hit, 100));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.collider, &far);
    // The surface is 4.5 away, beyond this maximum of 4.
    EXPECT_FALSE(far.Raycast(Ray(Vector3(), Vector3(1, 0, 0)), hit, 4.0f));
}

TEST(ColliderTests, CapsuleFollowsItsDirection) {
    PhysicsTestWorld scene(false);
    SceneObject& object = scene.scene().CreateObject("Capsule");
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 2.0f;
    for (int direction = 0; direction < 3; ++direction) {
        capsule.direction = direction;
        scene.Step(1);
        // Across the axis the capsule is as wide as its diameter, 2 x 0.25 = 0.5. Along it the
        // height of 2 already includes the round ends.
        Vector3 expected(0.5f, 0.5f, 0.5f);
        expected[direction] = 2.0f;
        EXPECT_TRUE(Approximately(capsule.bounds().size(), expected, 1e-4f)) << direction;
    }
}

TEST(ColliderTests, NegativeSizeIsLoggedAndLeavesTheColliderOut) {
    PhysicsTestWorld scene(false);
    LogCapture log;
    SceneObject& object = scene.scene().CreateObject("Ball");
    object.AddComponent<SphereCollider>().radius = -1.0f;
    scene.Step(1);
    EXPECT_TRUE(log.Contains("SphereCollider on 'Ball': radius must be finite and >= 0"))
        << (log.lines().empty() ? "" : log.lines()[0]);
    // A ray straight through the ball's position finds nothing, so the invalid shape was not added
    // to the world.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down()));
}

TEST(ColliderTests, EditedFieldsReshapeBeforeTheNextStep) {
    PhysicsTestWorld scene(false);
    auto& sphere = scene.scene().CreateObject("Ball").AddComponent<SphereCollider>();
    // This step takes in the default radius first, so the edit below has to replace an existing
    // shape.
    scene.Step(1);
    sphere.radius = 2.0f;
    scene.Step(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    // The ball sits at the origin, so the ray from above meets it at the new radius, y = 2.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

} // namespace
} // namespace engine::testing
