/*
 * Checks that an avatar's collider list covers the whole hierarchy under the controller and is
 * kept up to date when that hierarchy changes. A wheel is present from the start and a trailer is
 * attached later, with a frame run after each step so that the controller can catch up.
 */
#include "toolkit/character/CameraCollisionController.h"

#include "engine/physics/SphereCollider.h"
#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using CameraCollisionControllerTest = testing::CharacterFixture;

TEST_F(CameraCollisionControllerTest,
       ListsEveryColliderBelowInactiveOnesIncludedAndFollowsChanges) {
    engine::SceneObject& root = world.scene().CreateObject("Car");
    root.AddComponent<engine::SphereCollider>();
    engine::SceneObject& wheel = world.scene().CreateObject("Wheel", &root.transform());
    auto& wheelCollider = wheel.AddComponent<engine::SphereCollider>();
    // The count of two below depends on this: a search that skipped inactive objects would find
    // only the root's collider.
    wheel.SetActive(false);
    auto& collision = root.AddComponent<CameraCollisionController>();
    Frame();
    EXPECT_EQ(collision.avatarColliders.size(), 2u);
    EXPECT_TRUE(collision.IsAvatarCollider(&wheelCollider));

    engine::SceneObject& trailer = world.scene().CreateObject("Trailer");
    auto& trailerCollider = trailer.AddComponent<engine::SphereCollider>();
    EXPECT_FALSE(collision.IsAvatarCollider(&trailerCollider));
    trailer.transform().SetParent(&root.transform());
    Frame(); // children changes arrive at the end of the frame
    EXPECT_TRUE(collision.IsAvatarCollider(&trailerCollider));
}

} // namespace
} // namespace toolkit
