// The character templates of assets/templates, spawned the way the creator
// does (a quarter turn, Initialize, registration) on a floor.

#include <gtest/gtest.h>

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/Template.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/puppet/RegisterPuppetTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/RegisterUiTypes.h"
#include "tests/sandbox/world/CharacterFixture.h"

namespace sandbox::testing {
namespace {

class CharacterTemplateTest : public CharacterFixture,
                              public ::testing::WithParamInterface<TypeRagdoll> {
protected:
    CharacterTemplateTest() {
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        engine::RegisterPuppetTypes();
        engine::RegisterUiTypes();
        engine::RegisterAnimTypes();
        const std::string path = "templates/" + std::string(TypeRagdollName(GetParam())) + ".json";
        auto& root = engine::Instantiate(*engine::Template::Load(path), {3, 0, 0},
                                         engine::Quaternion::Euler({0, 90, 0}));
        unit = root.GetComponentInChildren<Unit>(true);
        unit->Initialize(*registry, GetParam());
        registry->AddObject(*unit->GetObjectDestroyer());
    }

    Unit* unit = nullptr;
};

TEST_P(CharacterTemplateTest, EveryPartIsABoundJointedBodyWithACollider) {
    const engine::Puppet& puppet = *unit->ragdoll->puppet;
    ASSERT_GE(puppet.muscles.size(), 10u);
    for (const auto& muscle : puppet.muscles) {
        engine::SceneObject& part = muscle.rigidbody->sceneObject();
        EXPECT_TRUE(part.GetComponent<engine::Collider>()) << muscle.name;
        EXPECT_EQ(muscle.joint.get() != nullptr, muscle.parentIndex >= 0) << muscle.name;
        const auto parts = part.GetComponents<RagdollComponent>();
        ASSERT_EQ(parts.size(), 1u) << muscle.name;
        EXPECT_EQ(parts[0]->_unit.get(), unit);
        EXPECT_EQ(parts[0]->_puppet.get(), &puppet);
    }
    for (const auto& joint : unit->ragdoll->GetComponentsInChildren<engine::ConfigurableJoint>()) {
        EXPECT_EQ(joint->projectionMode, engine::JointProjectionMode::PositionAndRotation);
        EXPECT_FALSE(joint->angularXMotion == engine::ConfigurableJointMotion::Free);
    }
    EXPECT_TRUE(unit->dieVFX && unit->uiMenu && unit->skeletonDisconnector);
    EXPECT_FALSE(unit->skeletonDisconnector->_muscles.empty());
    engine::Transform* close = unit->sceneObject().transform().Find("Menu/Panel/Button_Close");
    ASSERT_TRUE(close);
    unit->uiMenu->Open();
    close->sceneObject().GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(unit->uiMenu->isOpen());
}

TEST_P(CharacterTemplateTest, StandsFacingTheCameraAndDiesFromAHardFall) {
    world.Step(100, kDt);
    const engine::Rigidbody& pelvis = *unit->ragdoll->pivot;
    EXPECT_TRUE(unit->IsActive());
    EXPECT_GT(pelvis.position().y, 0.6f) << "still standing";
    EXPECT_NEAR(pelvis.position().x, 3.0f, 0.3f);
    const engine::Transform& head = unit->ragdoll->puppet->muscles[2].rigidbody->transform();
    EXPECT_LT(head.Find("Eye")->position().z, head.position().z - 0.05f) << "faces the camera";

    for (const auto& muscle : unit->ragdoll->puppet->muscles) {
        muscle.rigidbody->SetVelocity({0, -60, 0});
    }
    EXPECT_TRUE(RunUntil([&] { return !unit->IsActive(); }, 0.5f));
}

TEST_P(CharacterTemplateTest, AnExplosionSeversTheListedPartsAndKills) {
    world.Step(10, kDt);
    unit->Explosion(100, unit->position(), 5);
    EXPECT_FALSE(unit->IsActive());
    int severed = 0;
    for (const auto& muscle : unit->ragdoll->puppet->muscles) {
        severed += muscle.disconnected ? 1 : 0;
    }
    EXPECT_GE(severed, static_cast<int>(unit->skeletonDisconnector->_muscles.size()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CharacterTemplateTest,
                         ::testing::Values(TypeRagdoll::Pilkin, TypeRagdoll::Apple,
                                           TypeRagdoll::Corn),
                         [](const auto& info) { return std::string(TypeRagdollName(info.param)); });

} // namespace
} // namespace sandbox::testing
