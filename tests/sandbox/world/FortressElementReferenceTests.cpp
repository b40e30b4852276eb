/*
 * Runs FortressElementReference on a bare piece in a fresh world, once per test. One test follows
 * the timed hide by stepping the world and watching the scale, then the handle. The other two call
 * RefreshSettings directly and compare what it adds to an empty piece with what it retunes on a
 * piece that already has a collider and a body.
 */
#include "sandbox/world/FortressElementReference.h"

#include <gtest/gtest.h>

#include "engine/anim/Ease.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/World.h"

namespace sandbox {
namespace {

class FortressElementReferenceTest : public ::testing::Test {
protected:
    engine::World world;
};

TEST_F(FortressElementReferenceTest, HideShrinksForAFifthOfASecondThenThePieceIsGone) {
    auto& piece = world.scene().CreateObject("Piece");
    piece.transform().SetLocalScale({2, 2, 2});
    auto& element = piece.AddComponent<FortressElementReference>();
    // After the destruction `piece` refers to nothing, so the end of the test may ask only this
    // handle.
    engine::Ref<engine::SceneObject> handle(&piece);
    element.HideAndDestroy();
    world.Step(5, 0.02f); // half way
    ASSERT_TRUE(handle);
    // 5 steps of 0.02 s are 0.1 s of the 0.2 s hide. InSine is at about 0.29 there, so the scale
    // should be near 2 * 0.71 = 1.41.
    const float expected = 2.0f * (1.0f - engine::EaseProgress(engine::Ease::InSine, 0.5f));
    EXPECT_NEAR(piece.transform().localScale().x, expected, 0.05f);
    // Six steps rather than five bring the total to 0.22 s, just past the end of the hide.
    world.Step(6, 0.02f);
    EXPECT_FALSE(handle);
}

TEST_F(FortressElementReferenceTest, SettingsStepAddsAConvexColliderAndAKinematicSpeculativeBody) {
    auto& piece = world.scene().CreateObject("Piece");
    piece.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::CreateBuiltin("cube");
    auto& element = piece.AddComponent<FortressElementReference>();
    element.RefreshSettings();
    ASSERT_TRUE(element.Collider());
    ASSERT_TRUE(element.Rigidbody());
    EXPECT_TRUE(element.Collider()->convex);
    EXPECT_FALSE(element.Collider()->vertices.empty());
    EXPECT_TRUE(element.Rigidbody()->isKinematic);
    EXPECT_EQ(element.Rigidbody()->collisionDetectionMode,
              engine::CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_EQ(piece.GetComponents<engine::MeshCollider>().size(), 1u);
}

TEST_F(FortressElementReferenceTest, SettingsStepKeepsExistingPartsAndTunesTheBody) {
    auto& piece = world.scene().CreateObject("Piece");
    auto& collider = piece.AddComponent<engine::MeshCollider>();
    auto& body = piece.AddComponent<engine::Rigidbody>();
    body.mass = 7;
    auto& element = piece.AddComponent<FortressElementReference>();
    element.RefreshSettings();
    EXPECT_EQ(element.Collider(), &collider);
    EXPECT_EQ(element.Rigidbody(), &body);
    // The mass of 7 set above must give way to 1: an existing body is kept as an object, but its
    // tuning is overwritten.
    EXPECT_EQ(body.mass, 1.0f);
    EXPECT_EQ(body.drag, 0.1f);
    EXPECT_EQ(body.angularDrag, 0.05f);
    EXPECT_FALSE(body.isKinematic);
}

} // namespace
} // namespace sandbox
