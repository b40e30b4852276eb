/*
 * Checks the arithmetic and bookkeeping of the Transform hierarchy: how local poses combine into
 * world poses, what reparenting keeps, sibling order and path lookup, and how the changed flag
 * spreads. Make creates a named object in the fixture's world and returns its Transform, which the
 * tests pose through local or world setters and read back from the other side. The last test
 * repeats one sequence of moves with different actions in between, because flags and poses settled
 * by the first move must not stop the second from getting through.
 */
#include <gtest/gtest.h>

#include "engine/core/math/MathIO.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

class TransformTest : public ::testing::Test {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return world.scene().CreateObject(name, parent).transform();
    }
    World world;
};

TEST_F(TransformTest, WorldPoseComposesThroughTheHierarchy) {
    Transform& parent = Make("P");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("C", &parent);
    child.SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0)
    // and shifted by (1, 2, 3), giving (3, 2, 3).
    EXPECT_TRUE(Approximately(child.position(), Vector3(3, 2, 3)));
    EXPECT_TRUE(Approximately(child.forward(), Vector3(1, 0, 0)));
    EXPECT_TRUE(Approximately(child.lossyScale(), Vector3(2, 2, 2)));
    EXPECT_TRUE(Approximately(parent.InverseTransformPoint(child.position()), Vector3(0, 0, 1)));
    child.SetPosition({1, 2, 5});
    // Backwards: (1, 2, 5) less the parent's position is (0, 0, 2), the undone yaw makes it (-2,
    // 0, 0), and dividing by the scale of 2 gives (-1, 0, 0).
    EXPECT_TRUE(Approximately(child.localPosition(), Vector3(-1, 0, 0)));
}

TEST_F(TransformTest, SetParentKeepsOrDropsTheWorldPose) {
    Transform& parent = Make("P");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Transform& kept = Make("K");
    kept.SetLocalPosition({1, 1, 1});
    kept.SetParent(&parent, true);
    EXPECT_TRUE(Approximately(kept.position(), Vector3(1, 1, 1)));
    Transform& moved = Make("M");
    moved.SetLocalPosition({1, 0, 0});
    moved.SetParent(&parent, false);
    // With false the local (1, 0, 0) is kept and read in the parent's frame: the 90 degree roll
    // turns it to (0, 1, 0), and adding (10, 0, 0) gives (10, 1, 0).
    EXPECT_TRUE(Approximately(moved.position(), Vector3(10, 1, 0)));
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(parent.Find("M"), &moved);
    // M is already a child of P, so this would close a loop in the hierarchy.
    EXPECT_THROW(parent.SetParent(&moved), std::invalid_argument);
    kept.SetParent(nullptr);
    EXPECT_TRUE(Approximately(kept.position(), Vector3(1, 1, 1)));
    // An object that loses its parent joins the scene's roots at the end.
    EXPECT_EQ(world.scene().roots().back(), &kept);
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
    Transform& root = Make("Root");
    Transform& a = Make("A", &root);
    Transform& b = Make("B", &root);
    Transform& c = Make("C", &b);
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    // With B moved to the front the order is B, A, which puts A at index 1.
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    EXPECT_EQ(root.Find("B/C"), &c);
    EXPECT_EQ(root.Find("A/C"), nullptr);
    EXPECT_THROW(root.GetChild(5), std::out_of_range);
}

TEST_F(TransformTest, MovesMarkTheTransformAndItsDescendantsChanged) {
    Transform& parent = Make("P");
    Transform& child = Make("C", &parent);
    // Creation and parenting may have set the flags, so both are cleared to make the move below
    // the cause.
    parent.SetHasChanged(false);
    child.SetHasChanged(false);
    parent.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(parent.hasChanged());
    EXPECT_TRUE(child.hasChanged());
    child.SetHasChanged(false);
    // The parent is still marked from the first move. The child has to be marked again all the
    // same, so marking cannot stop at a parent that is already changed.
    parent.SetLocalPosition({0, 2, 0});
    EXPECT_TRUE(child.hasChanged());
    EXPECT_TRUE(Approximately(child.position(), Vector3(0, 2, 0)));
}

// A second move must reach a deep descendant whatever was cleared or read between the moves.
TEST_F(TransformTest, EveryMoveReachesDescendantsClearedOrReadSinceTheLast) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*between)(Transform& root, Transform& middle, Transform& leaf);
    };
    const Case cases[] = {
        {"nothing",
         [](Transform&, Transform&, Transform&) {
         }},
        {"leaf cleared",
         [](Transform&, Transform&, Transform& leaf) {
             leaf.SetHasChanged(false);
         }},
        {"leaf read",
         [](Transform&, Transform&, Transform& leaf) {
             (void)leaf.position();
         }},
        {"all cleared",
         [](Transform& root, Transform& middle, Transform& leaf) {
             root.SetHasChanged(false);
             middle.SetHasChanged(false);
             leaf.SetHasChanged(false);
         }},
        {"leaf moved away and back",
         [](Transform&, Transform& middle, Transform& leaf) {
             leaf.SetParent(nullptr, false);
             leaf.SetHasChanged(false);
             (void)leaf.position();
             // Both SetParent calls pass false, so the local (0, 0, 1) survives the trip and the
             // positions expected below hold for this case too.
             leaf.SetParent(&middle, false);
             leaf.SetHasChanged(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds a new tree with the same names to one world, so the objects are held by
        // reference and never looked up by name.
        Transform& root = Make("Root");
        Transform& middle = Make("Middle", &root);
        Transform& leaf = Make("Leaf", &middle);
        Make("Sibling", &middle);
        leaf.SetLocalPosition({0, 0, 1});
        root.SetPositionAndRotation({1, 0, 0}, Quaternion::identity());
        c.between(root, middle, leaf);
        root.SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
        EXPECT_TRUE(leaf.hasChanged());
        // The yaw turns the leaf's local (0, 0, 1) into (1, 0, 0), and the root's x of 5 makes it
        // 6. The next move keeps the rotation, so 7 gives 8.
        EXPECT_TRUE(Approximately(leaf.position(), Vector3(6, 0, 0)));
        // Only the leaf is cleared, so Root and Middle enter the third move still marked.
        leaf.SetHasChanged(false);
        root.SetPosition({7, 0, 0});
        EXPECT_TRUE(leaf.hasChanged());
        EXPECT_TRUE(Approximately(leaf.position(), Vector3(8, 0, 0)));
    }
}

} // namespace
} // namespace engine
