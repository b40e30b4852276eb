/*
 * Attaches IdleSway to the "Skeleton" object of a puppet rig and checks the animation controller
 * it supplies. The first test plays the result frame by frame and measures the chest bone, the
 * second shows that a controller set beforehand survives, and the third calls BuildController
 * directly with a bad period.
 */
#include "sandbox/world/IdleSway.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/puppet/PuppetTestRig.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/RegisterSandboxTypes.h"

namespace sandbox {
namespace {

class IdleSwayTest : public ::testing::Test {
protected:
    IdleSwayTest() : rig(engine::PuppetTestRig::Build(world.scene())) {
        RegisterSandboxTypes();
        skeleton = rig.root().transform().Find("Skeleton");
    }

    // Must be declared before `rig`, which is built from this world's scene in the initializer
    // list.
    engine::World world;
    engine::PuppetTestRig rig;
    engine::Transform* skeleton = nullptr;
};

TEST_F(IdleSwayTest, GivesTheAnimatorAMoveStateThatSwaysTheChestGently) {
    auto& animator = skeleton->sceneObject().AddComponent<engine::Animator>();
    auto& sway = skeleton->sceneObject().AddComponent<IdleSway>();
    ASSERT_TRUE(animator.runtimeAnimatorController);
    EXPECT_FLOAT_EQ(animator.GetFloat("Legs"), 2.0f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Move");

    float widest = 0;
    for (int frame = 0; frame < 80; ++frame) {
        world.Frame(0.04f);
        const engine::Quaternion lean = rig.Bone("Chest").localRotation();
        // Angle has no sign, so a lean to either side counts. The 80 frames cover 3.2 s, and the
        // widest lean has to come within 80 to 105 percent of the amplitude.
        widest = std::max(widest, engine::Quaternion::Angle(engine::Quaternion::identity(), lean));
    }
    EXPECT_GT(widest, sway.amplitude * 0.8f);
    EXPECT_LT(widest, sway.amplitude * 1.05f);
}

TEST_F(IdleSwayTest, KeepsAControllerTheAnimatorAlreadyHas) {
    // With the object inactive, the animator gets its own controller before IdleSway is added and
    // before either component goes live.
    skeleton->sceneObject().SetActive(false);
    auto& animator = skeleton->sceneObject().AddComponent<engine::Animator>();
    auto own = engine::RuntimeAnimatorController::Create("Own");
    animator.runtimeAnimatorController = own;
    skeleton->sceneObject().AddComponent<IdleSway>();
    skeleton->sceneObject().SetActive(true);
    EXPECT_EQ(animator.runtimeAnimatorController.get(), own.get());
}

TEST_F(IdleSwayTest, RejectsAPeriodThatIsNotPositive) {
    auto& sway = skeleton->sceneObject().AddComponent<IdleSway>();
    sway.period = 0;
    EXPECT_THROW(sway.BuildController(), std::invalid_argument);
}

} // namespace
} // namespace sandbox
