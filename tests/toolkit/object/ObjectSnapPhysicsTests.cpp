/*
 * Checks that a platform takes a touched body along by making it a child, and later lets it go as
 * a sibling, with its world pose unchanged both times. The collision records are made by hand and
 * passed straight to Attach and Detach, so no real contact is needed. The touch goes through a
 * handle below the crate, which means the sensor has to find the body above the collider.
 */
#include "toolkit/object/ObjectSnapPhysics.h"

#include <gtest/gtest.h>

#include "tests/toolkit/object/ToolkitWorldFixture.h"

namespace toolkit {
namespace {

using engine::Vector3;
using CollisionData = ObjectCollisionPhysics::CollisionData;

// A platform under "Level"; a crate (body) with a child handle collider.
class ObjectSnapPhysicsTest : public testing::ToolkitWorldFixture {
protected:
    // The platform is turned and the crate tilted on purpose: if a change of parent kept the local
    // values instead of the world ones, position and rotation would visibly differ.
    ObjectSnapPhysicsTest() {
        level.transform().SetPosition({0, 0, 10});
        platform.transform().SetParent(&level.transform(), false);
        platform.transform().SetPosition({2, 1, 10});
        platform.transform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
        crate.transform().SetPosition({2, 2, 10});
        crate.transform().SetRotation(engine::Quaternion::Euler(0, 0, 15));
        handle.transform().SetParent(&crate.transform(), false);
        handle.AddComponent<engine::BoxCollider>().size = Vector3(0.1f, 0.1f, 0.1f);
    }
    // The vector owns the records. They are held by unique_ptr, so their addresses stay the same
    // when it grows and references given out earlier still point to them.
    engine::Ref<CollisionData> Touch(engine::SceneObject& object) {
        records.push_back(std::make_unique<CollisionData>());
        records.back()->OtherCollider =
            engine::Ref<engine::Collider>(object.GetComponent<engine::Collider>());
        return engine::Ref<CollisionData>(*records.back());
    }

    engine::SceneObject& level = scene().CreateObject("Level");
    engine::SceneObject& platform = scene().CreateObject("Platform");
    ObjectSnapPhysics& snap = platform.AddComponent<ObjectSnapPhysics>();
    engine::SceneObject& crate = AddBox("Crate", Vector3(0, 0, 0), Vector3(0.5f, 0.5f, 0.5f));
    engine::SceneObject& handle = scene().CreateObject("Handle");
    std::vector<std::unique_ptr<CollisionData>> records;
};

TEST_F(ObjectSnapPhysicsTest, AttachCarriesTheTopBodyAndDetachPutsItBesideKeepingPoses) {
    const Vector3 position = crate.transform().position();
    const engine::Quaternion rotation = crate.transform().rotation();
    snap.Attach(Touch(handle));
    EXPECT_EQ(crate.transform().parent(), &platform.transform());
    EXPECT_TRUE((crate.transform().position() - position).magnitude() < 1e-4f);
    EXPECT_NEAR(engine::Quaternion::Angle(crate.transform().rotation(), rotation), 0.0f, 1e-2f);
    snap.Attach(Touch(handle)); // already attached: nothing
    // Both touches lead to the same crate, so it is counted once.
    EXPECT_EQ(snap.attachedCount(), 1u);

    platform.transform().SetPosition(platform.transform().position() + Vector3(1, 0, 0));
    EXPECT_NEAR(crate.transform().position().x, position.x + 1.0f, 1e-4f) << "carried";

    const Vector3 carried = crate.transform().position();
    // Letting go means taking the platform's own parent, here Level, and not moving to the scene's
    // root.
    snap.Detach(Touch(handle));
    EXPECT_EQ(crate.transform().parent(), &level.transform()) << "beside the platform";
    EXPECT_TRUE((crate.transform().position() - carried).magnitude() < 1e-4f);
    EXPECT_EQ(snap.attachedCount(), 0u);
    snap.Detach(Touch(handle)); // never attached again: nothing
}

TEST_F(ObjectSnapPhysicsTest, BodilessOrVanishedTouchesAreDroppedQuietly) {
    // A static box has no body to carry, so it must be neither counted nor given a parent.
    engine::SceneObject& post = AddStaticBox("Post", Vector3(5, 0, 0));
    snap.Attach(Touch(post));
    EXPECT_EQ(snap.attachedCount(), 0u);
    EXPECT_EQ(post.transform().parent(), nullptr);
    // An empty record must be accepted without effect.
    snap.Attach(engine::Ref<CollisionData>());

    snap.Attach(Touch(handle));
    // The crate disappears while it is still listed as attached, so the platform is left with an
    // entry for an object that no longer exists.
    engine::DestroyImmediate(crate);
    Step(1);
    snap.Attach(Touch(post)); // any later call drops the entry of the vanished crate
    EXPECT_EQ(snap.attachedCount(), 0u);
}

} // namespace
} // namespace toolkit
