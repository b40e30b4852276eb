/*
 * Copies a complete puppet and checks that the copy stands by itself. Plain muscle values must be
 * equal in both lists, while body, target and joint references must point inside the copied
 * hierarchy. A physics run at the end shows that the copy really drives those parts.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/puppet/RegisterPuppetTypes.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/puppet/PuppetScene.h"

namespace engine::testing {
namespace {

// Characters come from templates: the muscle list must survive a copy with
// its references moved onto the copy's own parts.
TEST(MuscleTests, CopiedPuppetDrivesItsOwnParts) {
    RegisterPhysicsTypes();
    RegisterPuppetTypes();
    PuppetScene scene;
    Puppet& original = scene.puppet();
    // Changed on the live component, so the copy has to carry current values.
    original.muscles[2].weight = 0.5f;
    SceneObject& copy = Instantiate(scene.rig.root(), Vector3(3, 0, 0), Quaternion::identity());
    auto* puppet = copy.GetComponent<Puppet>();
    ASSERT_NE(puppet, nullptr);
    ASSERT_EQ(puppet->muscles.size(), original.muscles.size());
    for (std::size_t i = 0; i < original.muscles.size(); ++i) {
        const Muscle& a = original.muscles[i];
        const Muscle& b = puppet->muscles[i];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.parentIndex, a.parentIndex);
        EXPECT_EQ(b.strength, a.strength);
        EXPECT_EQ(b.pinWeight, a.pinWeight);
        EXPECT_EQ(b.weight, a.weight);
        ASSERT_TRUE(b.rigidbody && b.target);
        EXPECT_TRUE(b.rigidbody->transform().IsChildOf(copy.transform())) << a.name;
        EXPECT_TRUE(b.target->IsChildOf(copy.transform())) << a.name;
        EXPECT_EQ(static_cast<bool>(b.joint), static_cast<bool>(a.joint));
        if (b.joint) {
            // parentIndex is a position in the list, so it holds for the copy unchanged, whereas
            // connectedBody is a reference and must have been moved. A jointed muscle needs a
            // parent index of zero or more here.
            EXPECT_EQ(b.joint->connectedBody.get(),
                      puppet->muscles[static_cast<std::size_t>(b.parentIndex)].rigidbody.get());
        }
    }
    scene.Run(3.0f);
    EXPECT_NEAR(puppet->muscles[0].rigidbody->worldCenterOfMass().y, 0.95f, 0.03f);
    EXPECT_NEAR(puppet->muscles[0].rigidbody->position().x, 3.0f, 0.05f);
}

} // namespace
} // namespace engine::testing
