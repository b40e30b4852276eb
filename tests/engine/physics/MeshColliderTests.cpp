/*
 * Checks mesh colliders in both of their roles: as a triangle surface when the object has no rigid
 * body, and as a convex hull when it has one. Bodies are dropped and left to settle, and the
 * resting height shows which shape was used.
 */
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

// A 4 x 4 m square at y = 0 of two triangles, facing up.
void MakeGround(MeshCollider& mesh) {
    // The index order sets the facing: for 0, 2, 1 the cross product of the edges from vertex 0
    // points along +y, and likewise for 0, 3, 2. Both triangles share the diagonal 0-2.
    mesh.SetMesh({Vector3(-2, 0, -2), Vector3(2, 0, -2), Vector3(2, 0, 2), Vector3(-2, 0, 2)},
                 {0, 2, 1, 0, 3, 2});
}

TEST(MeshColliderTests, StaticTriangleMeshHoldsABox) {
    PhysicsTestWorld scene(false);
    MakeGround(scene.scene().CreateObject("Ground").AddComponent<MeshCollider>());
    SceneObject& box = scene.AddBox("Box", Vector3(0, 1, 0));
    scene.Step(100);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    RaycastHit hit;
    // Cast at x = z = 1.5, inside the 2 m half width of the ground but clear of the box, which
    // reaches 0.5 m.
    ASSERT_TRUE(Physics::Raycast(Vector3(1.5f, 3, 1.5f), Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
}

TEST(MeshColliderTests, OnADynamicBodyItIsItsConvexHull) {
    PhysicsTestWorld scene;
    SceneObject& rock = scene.scene().CreateObject("Rock");
    rock.transform().SetPosition(Vector3(0, 2, 0));
    // A unit tetrahedron-like hull with an inner vertex that the hull drops.
    rock.AddComponent<MeshCollider>().SetMesh({Vector3(-0.5f, 0, -0.5f), Vector3(0.5f, 0, -0.5f),
                                               Vector3(0, 0, 0.5f), Vector3(0, 1, 0),
                                               Vector3(0, 0.2f, 0)},
                                              {0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3});
    rock.AddComponent<Rigidbody>();
    scene.Step(150);
    // Resting upright on its flat base (the hull margin is 0.01 m).
    EXPECT_NEAR(rock.transform().position().y, 0.0f, 0.02f);
    EXPECT_LT(Quaternion::Angle(rock.transform().rotation(), Quaternion::identity()), 1.0f);
}

TEST(MeshColliderTests, BadMeshIsAnArgumentError) {
    PhysicsTestWorld scene(false);
    auto& mesh = scene.scene().CreateObject("Mesh").AddComponent<MeshCollider>();
    // The three calls fail for different reasons: an index count that is not a multiple of three,
    // an index past the one vertex, and a coordinate that is not finite.
    EXPECT_THROW(mesh.SetMesh({Vector3()}, {0, 0}), std::invalid_argument);
    EXPECT_THROW(mesh.SetMesh({Vector3()}, {0, 0, 3}), std::invalid_argument);
    EXPECT_THROW(mesh.SetMesh({Vector3(NAN, 0, 0)}, {}), std::invalid_argument);
    EXPECT_TRUE(mesh.vertices.empty()); // left unchanged
}

} // namespace
} // namespace engine::testing
