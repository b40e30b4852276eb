/*
 * Checks the transform helpers on a small tree with two roots: lookups by path, tag, depth, root
 * and component, and a follow step that moves one transform towards another. The lookups leave the
 * tree as it is, and their results are compared by address, so an equal name is not enough.
 * Missing objects and the null inputs tried here give null, or a depth of 0. The fixture builds
 * the tree from the top down, since each child needs its parent first.
 */
#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "toolkit/object/ObjectHealthController.h"
#include "toolkit/object/TransformExtensions.h"

namespace toolkit {
namespace {

using engine::Transform;
using TE = TransformExtensions;

// Character / Hips / Spine, Character / Camera (tagged "View"), and a
// second root Canvas / Panel.
class TransformExtensionsTest : public ::testing::Test {
protected:
    // A null parent makes a root. Siblings keep the order in which they are added, and the tag
    // tests rely on Hips coming before Camera.
    Transform& Add(const std::string& name, Transform* parent, const std::string& tag = "") {
        auto& object = world.scene().CreateObject(name, parent);
        object.SetTag(tag);
        return object.transform();
    }
    engine::World world;
    Transform& character = Add("Character", nullptr);
    Transform& hips = Add("Hips", &character, "Body");
    Transform& spine = Add("Spine", &hips);
    Transform& camera = Add("Camera", &character, "View");
    Transform& canvas = Add("Canvas", nullptr);
    Transform& panel = Add("Panel", &canvas);
};

TEST_F(TransformExtensionsTest, FindByPathWalksRelativeAndSceneWidePaths) {
    struct Case {
        Transform* from;
        std::string path;
        Transform* expected;
    };
    // A leading slash searches the whole scene and ignores the starting transform's place in it.
    // Other paths are walked piece by piece: "Hips/../Camera" goes down to Hips, back up to
    // Character and down to Camera. With "Legs" the walk ends at the missing child, so the ".."
    // after it cannot rescue the path. "Hips//Spine/" contains two empty pieces, which do not move
    // the walk.
    const std::vector<Case> cases = {
        {&character, "Hips/Spine", &spine},
        {&hips, "../Camera", &camera},
        {&character, "..", nullptr}, // a root has no parent
        {&character, "/Canvas/Panel", &panel},
        {&spine, "/Panel", &panel}, // a bare name is found anywhere
        {&spine, "/Nowhere", nullptr},
        {&character, "Hips/../Camera", &camera},
        {&character, "Legs/../Camera", nullptr}, // no child A: nothing
        {&character, "", &character},            // an empty piece stays put
        {&character, "Hips//Spine/", &spine},
        {&character, "Hips/Nope/Spine", nullptr},
        {nullptr, "Hips", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TE::FindByPath(c.from, c.path), c.expected) << c.path;
    }
}

TEST_F(TransformExtensionsTest, TagSearchesVisitChildrenInOrder) {
    // The order of the wanted tags does not matter: View is listed first, but Hips is the earlier
    // child and carries Body.
    EXPECT_EQ(TE::FindChildWithTag(&character, {"View", "Body"}), &hips); // child order first
    EXPECT_EQ(TE::FindChildWithTag(&character, {"View"}), &camera);
    EXPECT_EQ(TE::FindChildWithTag(&character, {"Nope"}), nullptr);
    EXPECT_EQ(TE::FindBrotherWithTag(&hips, {"Body", "View"}), &hips); // itself counts
    // The search goes through the parent's children, which is why a start transform can match
    // itself and why a root finds nothing.
    EXPECT_EQ(TE::FindBrotherWithTag(&hips, {"View"}), &camera);
    EXPECT_EQ(TE::FindBrotherWithTag(&character, {"Body"}), nullptr); // no parent
}

TEST_F(TransformExtensionsTest, DepthAndRoot) {
    EXPECT_EQ(TE::GetDepth(&character), 0);
    // Depth counts the parents above: Hips for one, Character for two.
    EXPECT_EQ(TE::GetDepth(&spine), 2);
    EXPECT_EQ(TE::GetDepth(nullptr), 0);
    EXPECT_EQ(TE::FindRootParent(&character), nullptr); // a root does not return itself
    EXPECT_EQ(TE::FindRootParent(&spine), &character);
    EXPECT_EQ(TE::FindRootParent(nullptr), nullptr);
}

TEST_F(TransformExtensionsTest, ComponentOnDirectChildrenOnly) {
    // These two are decoys on either side of the level that is searched. The result stays null
    // until Camera, a direct child, gets the component.
    character.sceneObject().AddComponent<ObjectHealthController>(); // itself: not searched
    spine.sceneObject().AddComponent<ObjectHealthController>();     // grandchild: too deep
    EXPECT_EQ(TE::GetComponentInChildrenNoRecursion<ObjectHealthController>(&character), nullptr);
    auto& onCamera = camera.sceneObject().AddComponent<ObjectHealthController>();
    EXPECT_EQ(TE::GetComponentInChildrenNoRecursion<ObjectHealthController>(&character), &onCamera);
}

TEST_F(TransformExtensionsTest, FollowToTargetMovesAClampedFraction) {
    struct Case {
        float force;
        float expectedX; // share of the way along x
    };
    // The last two forces lie outside 0 to 1: 2 acts like 1 and reaches the target, and -1 acts
    // like 0 and stays put.
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{2.0f, 1.0f},
                         Case{-1.0f, 0.0f}}) {
        for (const bool worldSpace : {true, false}) {
            // New objects in each round start at the local origin without rotation, so no earlier
            // round affects the result.
            Transform& t = Add("Follower", &canvas);
            Transform& target = Add("Target", &canvas);
            // With the parent raised by 5, the target is at y = 5 in world space but y = 0
            // locally. Mixing up the two spaces would show as a local y other than 0.
            canvas.SetPosition(engine::Vector3(0, 5, 0)); // world and local differ
            target.SetLocalPosition(engine::Vector3(4, 0, 0));
            target.SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
            TE::FollowToTarget(&t, &target, c.force, worldSpace);
            EXPECT_NEAR(t.localPosition().x, 4.0f * c.expectedX, 1e-5f) << c.force;
            EXPECT_NEAR(t.localPosition().y, 0.0f, 1e-5f);
            // Rotation covers the same share as the position. At a force of 0.25 the follower
            // stands at x = 1 and still has 67.5 of the 90 degrees to turn.
            EXPECT_NEAR(engine::Quaternion::Angle(t.localRotation(), target.localRotation()),
                        90.0f * (1.0f - c.expectedX), 1e-2f)
                << c.force;
        }
    }
}

} // namespace
} // namespace toolkit
