/*
 * Checks that a cut starts from a collision record: the touched collider leads to its limb, and a
 * joint watcher there decides whether that limb is cut. The fixture builds a ragdoll over the
 * character's own bones, and the tests pass hand-made records to Dismember instead of simulating
 * contacts. Results are read from the visual's operation queue, the ragdoll's links and the limb's
 * body. No frame runs after a cut, so the checks see what Dismember does at once.
 */
#include "toolkit/character/CollisionDismembermentPhysics.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "tests/toolkit/character/DismembermentFixture.h"
#include "toolkit/character/CharacterRagdollPhysics.h"
#include "toolkit/character/JointDismemberPhysics.h"

namespace toolkit {
namespace {

using engine::Vector3;

using CollisionData = ObjectCollisionPhysics::CollisionData;

// The character's skeleton is also its ragdoll, linked to an animated copy of the bones; the
// hand and the leg carry kinematic bodies, only the hand a joint watcher.
class CollisionDismembermentPhysicsTest : public testing::DismembermentFixture {
protected:
    CollisionDismembermentPhysicsTest() {
        engine::SceneObject& model = world.scene().CreateObject("Model");
        engine::Transform& animatedHips = Bone("Hips", model.transform(), Vector3());
        Bone("Hand", Bone("Forearm", animatedHips, Vector3(1, 0, 0)), Vector3(1, 0, 0));
        Bone("Leg", animatedHips, Vector3(0, -1, 0));
        // Neither body is set kinematic here; the first test asserts that state for the hand after
        // activation.
        for (engine::Transform* limb : {hand, leg}) {
            limb->sceneObject().AddComponent<engine::Rigidbody>();
            limb->sceneObject().AddComponent<engine::BoxCollider>().size =
                Vector3(0.2f, 0.2f, 0.2f);
        }
        hand->sceneObject().AddComponent<engine::FixedJoint>();
        watch = &hand->sceneObject().AddComponent<JointDismemberPhysics>();
        // The character is still inactive at this point, so the ragdoll has its root path and
        // animated root before SetActive(true) below brings it to life.
        ragdoll = &character->AddComponent<CharacterRagdollPhysics>();
        ragdoll->ragdollInstance = character;
        ragdoll->RagdollRootBonePath = "Hips";
        ragdoll->AnimatorRootBone = &animatedHips;
        cutter = &world.scene().CreateObject("Sword").AddComponent<CollisionDismembermentPhysics>();
        character->SetActive(true);
    }

    // The returned reference points into records, which owns the data until the test ends. A null
    // limb gives a record with no collider, which is a different case from passing no record.
    engine::Ref<CollisionData> Touch(engine::Transform* limb) {
        records.push_back(std::make_unique<CollisionData>());
        records.back()->OtherCollider = limb ? limb->GetComponent<engine::Collider>() : nullptr;
        return records.back().get();
    }

    JointDismemberPhysics* watch = nullptr;
    CharacterRagdollPhysics* ragdoll = nullptr;
    CollisionDismembermentPhysics* cutter = nullptr;
    std::vector<std::unique_ptr<CollisionData>> records;
};

TEST_F(CollisionDismembermentPhysicsTest, ATouchedLimbIsCutAndLeavesTheAnimatedPose) {
    // One link for each of Hips, Forearm, Hand and Leg; cutting the hand, which has no child
    // bones, takes away one and leaves 3.
    ASSERT_EQ(ragdoll->links.size(), 4u);
    ASSERT_TRUE(hand->GetComponent<engine::Rigidbody>()->isKinematic);
    cutter->Dismember(Touch(hand));
    EXPECT_FALSE(watch->enabled());
    ASSERT_EQ(visual->operations.size(), 1u);
    EXPECT_EQ(visual->operations[0]->Name, "Hand");
    EXPECT_FALSE(hand->GetComponent<engine::Rigidbody>()->isKinematic) << "handed to physics";
    EXPECT_EQ(ragdoll->links.size(), 3u);
}

TEST_F(CollisionDismembermentPhysicsTest, TouchesWithoutAJointWatcherDoNothing) {
    // The leg has a body and a collider but no watcher, so this call gets furthest before it is
    // turned down; the next two lack a collider and a record.
    cutter->Dismember(Touch(leg));
    cutter->Dismember(Touch(nullptr));
    cutter->Dismember(nullptr);
    EXPECT_TRUE(visual->operations.empty());
    EXPECT_EQ(ragdoll->links.size(), 4u);
    EXPECT_TRUE(leg->GetComponent<engine::Rigidbody>()->isKinematic);
}

} // namespace
} // namespace toolkit
