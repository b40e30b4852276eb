// The character templates of assets/templates, spawned the way the creator
// does (a quarter turn, Initialize, registration) on a floor.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/puppet/RegisterPuppetTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/RegisterUiTypes.h"
#include "tests/sandbox/world/CharacterFixture.h"

namespace sandbox::testing {
namespace {

class CharacterTemplateFixture : public CharacterFixture,
                                 public ::testing::WithParamInterface<TypeRagdoll> {
protected:
    CharacterTemplateFixture() {
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        engine::RegisterPuppetTypes();
        engine::RegisterUiTypes();
        engine::RegisterAnimTypes();
    }

    // The template of this kind, its root (the feet) at `at`, registered.
    Unit& SpawnTemplate(const engine::Vector3& at) {
        const std::string path = "templates/" + std::string(TypeRagdollName(GetParam())) + ".json";
        auto& root = engine::Instantiate(*engine::Template::Load(path), at,
                                         engine::Quaternion::Euler({0, 90, 0}));
        Unit& spawned = *root.GetComponentInChildren<Unit>(true);
        spawned.Initialize(*registry, GetParam());
        registry->AddObject(*spawned.GetObjectDestroyer());
        return spawned;
    }
};

// One character standing on the floor.
class CharacterTemplateTest : public CharacterTemplateFixture {
protected:
    CharacterTemplateTest() : unit(&SpawnTemplate({3, 0, 0})) {}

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

    // Lifted clear of the floor first, so the whole body strikes it at speed.
    for (const auto& muscle : unit->ragdoll->puppet->muscles) {
        muscle.rigidbody->SetPosition(muscle.rigidbody->position() + engine::Vector3(0, 2, 0));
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

using CharacterTemplateDropTest = CharacterTemplateFixture;

// A tap in the air: the creator carries the new character's pivot (the
// pelvis, about a metre above the feet) to the finger for one step, then the
// finger lifts. That carry step is a jump of ~50 m/s which the release must
// not hand on: the body falls from rest, lands alive and stands.
TEST_P(CharacterTemplateDropTest, ATapInTheAirDropsTheCharacterFromRestAndItLandsStanding) {
    const engine::Vector3 tap(-20, 3, 0);
    Unit& unit = SpawnTemplate(tap);
    Ragdoll& ragdoll = *unit.ragdoll;
    ragdoll.Deactivate();
    ragdoll.MovePosition(tap);
    world.Frame(kDt);
    ragdoll.Activate();
    float highest = 0.0f;
    for (const auto& part : ragdoll._parts) {
        highest = std::max(highest, part->worldCenterOfMass().y);
    }
    // The floor's top is at y = 0; nothing can fall faster than from its own height.
    const float freeFall = std::sqrt(-2.0f * engine::Physics::gravity().y * highest);
    float fastest = 0.0f;
    std::string fastestPart;
    for (int frame = 0; frame < static_cast<int>(3.0f / kDt); ++frame) {
        world.Frame(kDt);
        for (const auto& part : ragdoll._parts) {
            if (const float speed = part->velocity().magnitude(); speed > fastest) {
                fastest = speed;
                fastestPart = part->name();
            }
        }
    }
    EXPECT_LT(fastest, 1.3f * freeFall) << fastestPart;
    EXPECT_TRUE(unit.IsActive());
    EXPECT_TRUE(ragdoll.puppet->IsAlive());
    EXPECT_NEAR(ragdoll.pivot->position().y, 0.95f, 0.35f) << "landed on its feet";
}

const auto kKinds = ::testing::Values(TypeRagdoll::Pilkin, TypeRagdoll::Apple, TypeRagdoll::Corn);
const auto kKindName = [](const auto& info) {
    return std::string(TypeRagdollName(info.param));
};
INSTANTIATE_TEST_SUITE_P(Kinds, CharacterTemplateTest, kKinds, kKindName);
INSTANTIATE_TEST_SUITE_P(Kinds, CharacterTemplateDropTest, kKinds, kKindName);

} // namespace
} // namespace sandbox::testing
