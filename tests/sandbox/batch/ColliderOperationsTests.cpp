/*
 * Checks bulk switching and removal of colliders on a puppet rig through one component on the
 * rig's root. The fixture builds the rig inside its own world, and the tests search the hierarchy
 * again for each check, so they see what the operations left behind and not a list kept from
 * before.
 */
#include "sandbox/batch/ColliderOperations.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/puppet/PuppetTestRig.h"
#include "engine/runtime/World.h"
#include "sandbox/RegisterSandboxTypes.h"

namespace sandbox {
namespace {

class ColliderOperationsTest : public ::testing::Test {
protected:
    ColliderOperationsTest() : rig(engine::PuppetTestRig::Build(world.scene())) {
        RegisterSandboxTypes();
        operations = &rig.root().AddComponent<ColliderOperations>();
    }

    std::vector<engine::Collider*> Colliders() const {
        return rig.root().GetComponentsInChildren<engine::Collider>();
    }

    // Must stay declared before rig, whose initializer builds into this world's scene.
    engine::World world;
    engine::PuppetTestRig rig;
    ColliderOperations* operations = nullptr;
};

TEST_F(ColliderOperationsTest, DisableAndEnableReachEveryCollider) {
    operations->DisableColliders();
    for (auto* collider : Colliders()) {
        EXPECT_FALSE(collider->enabled()) << collider->name();
    }
    operations->EnableColliders();
    for (auto* collider : Colliders()) {
        EXPECT_TRUE(collider->enabled()) << collider->name();
    }
}

TEST_F(ColliderOperationsTest, DestroyedCollidersLeaveNothingToEnable) {
    ASSERT_EQ(Colliders().size(), 11u);
    // The colliders have to be gone when the call returns, since the next check runs without a
    // world step in between.
    operations->DestroyColliders();
    EXPECT_TRUE(Colliders().empty());
    operations->EnableColliders();
    EXPECT_TRUE(Colliders().empty());
    world.Step(2, 0.02f);
}

} // namespace
} // namespace sandbox
