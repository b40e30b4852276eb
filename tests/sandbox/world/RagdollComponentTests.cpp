/*
 * Checks what happens to a character when one of its parts is cut, grabbed, shot or blown up.
 * Every test acts on a single part and then looks at three places: the joints through Severed, the
 * unit through IsActive and its collider, and the puppet through its state. Blades act through
 * physics contacts and need steps to arrive, whereas grabs, shots and explosions are direct calls
 * whose effects are read at once.
 */
#include "sandbox/world/RagdollComponent.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "tests/sandbox/world/CharacterFixture.h"

namespace sandbox::testing {
namespace {

class RagdollComponentTest : public CharacterFixture {
protected:
    // Ten steps let the spawned character settle before a test measures or hits anything.
    RagdollComponentTest() : character(SpawnCharacter({0, 0, 0})) { world.Step(10, kDt); }

    // A weightless blade flying at a part (the chest, clear of the arms) from the front.
    engine::Rigidbody& ThrowBlade(float speed, const std::string& tag,
                                  const std::string& part = "Chest") {
        auto& blade = world.scene().CreateObject("Blade");
        blade.SetTag(tag);
        const engine::Vector3 target = character.Body(part).position();
        // Starts half a metre in front of the part's position at this moment and flies along
        // positive z. With gravity off it keeps its height, so the speed alone decides how it
        // meets the part.
        blade.transform().SetPosition(target + engine::Vector3(0, 0, -0.5f));
        blade.AddComponent<engine::BoxCollider>().size = {0.16f, 0.3f, 0.1f};
        auto& body = blade.AddComponent<engine::Rigidbody>();
        body.useGravity = false;
        body.mass = 3;
        body.SetVelocity({0, 0, speed});
        return body;
    }

    TestCharacter character;
};

// One contact and whether it should cut; the name becomes the suffix of the test's name.
struct BladeCase {
    const char* name;
    float speed;
    const char* tag;
    bool severs;
};

class RagdollComponentBladeTest : public RagdollComponentTest,
                                  public ::testing::WithParamInterface<BladeCase> {};

TEST_P(RagdollComponentBladeTest, OnlyAFastSwordCutsThePartItTouches) {
    ThrowBlade(GetParam().speed, GetParam().tag);
    world.Step(10, kDt);
    EXPECT_EQ(character.Severed("Chest"), GetParam().severs);
    // Losing the chest is lethal, so the unit is expected to be alive exactly when the part stayed
    // on.
    EXPECT_EQ(character.unit->IsActive(), !GetParam().severs);
}

// The speed and tag are those that sever the chest, but here the death of the unit and its puppet
// is what counts.
TEST_F(RagdollComponentTest, AFastSwordOnThePelvisKills) {
    ThrowBlade(14, "Sword", "Pelvis");
    world.Step(10, kDt);
    EXPECT_FALSE(character.unit->IsActive());
    EXPECT_EQ(character.puppet().state(), engine::PuppetState::Dead);
}

// 12 and 14 enclose the speed at which a sword starts to cut, and the untagged blade at 30 shows
// that speed without the tag is not enough.
INSTANTIATE_TEST_SUITE_P(Contacts, RagdollComponentBladeTest,
                         ::testing::Values(BladeCase{"SwordAt14", 14, "Sword", true},
                                           BladeCase{"SwordAt12", 12, "Sword", false},
                                           BladeCase{"UntaggedAt30", 30, "Untagged", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Activate is the grab and Deactivate the release. A limp body has a dead puppet and no unit
// collider but a living unit, so the puppet's state must not be read as the unit's death.
TEST_F(RagdollComponentTest, GrabMakesALiveBodyLimpAndReleaseRaisesIt) {
    RagdollComponent& arm = character.Part("LowerArm.R");
    ASSERT_TRUE(arm.IsActive());
    arm.Activate();
    EXPECT_FALSE(character.unit->collider->enabled());
    EXPECT_EQ(character.puppet().state(), engine::PuppetState::Dead);
    EXPECT_TRUE(character.unit->IsActive()) << "a limp body is still alive";
    arm.Deactivate();
    EXPECT_TRUE(character.unit->collider->enabled());
    EXPECT_EQ(character.puppet().state(), engine::PuppetState::Alive);
}

TEST_F(RagdollComponentTest, ADeadUnitsPartIsNotPickedAndGrabChangesNothing) {
    character.unit->Die(engine::Vector3::zero());
    character.puppet().Resurrect(); // tell a grab's kill apart from the death's
    RagdollComponent& head = character.Part("Head");
    EXPECT_FALSE(head.IsActive());
    head.Activate();
    EXPECT_EQ(character.puppet().state(), engine::PuppetState::Alive);
    EXPECT_FALSE(character.unit->collider->enabled());
    head.Deactivate();
    // Releasing a living unit's part turns this collider back on; for a dead unit it must stay
    // off.
    EXPECT_FALSE(character.unit->collider->enabled());
}

TEST_F(RagdollComponentTest, AShotSeversThePartAndPushesItAlongTheRay) {
    engine::Rigidbody& head = character.Body("Head");
    const engine::Ray ray(head.position() + engine::Vector3(0, 0, -5), {0, 0, 1});
    // No step follows before the velocity is read, so the push must reach the body within the
    // call. The ray points along positive z, hence the check on that axis.
    character.Part("Head").ApplyDamage(10, ray, engine::RaycastHit());
    EXPECT_TRUE(character.Severed("Head"));
    EXPECT_FALSE(character.Severed("Chest"));
    EXPECT_FALSE(character.unit->IsActive());
    EXPECT_GT(head.velocity().z, 10.0f);

    // The unit died from the first shot, so the same damage to another part must leave its joint
    // alone.
    character.Part("Chest").ApplyDamage(10, ray, engine::RaycastHit());
    EXPECT_FALSE(character.Severed("Chest")) << "a dead unit loses nothing more";
}

// The pelvis is the body's root: nothing to cut it from, yet losing it is lethal.
TEST_F(RagdollComponentTest, AShotOnThePelvisKillsTheUnitAndPushesThePelvis) {
    engine::Rigidbody& pelvis = character.Body("Pelvis");
    const engine::Ray ray(pelvis.position() + engine::Vector3(0, 0, -5), {0, 0, 1});
    character.Part("Pelvis").ApplyDamage(10, ray, engine::RaycastHit());
    EXPECT_FALSE(character.unit->IsActive());
    EXPECT_EQ(character.puppet().state(), engine::PuppetState::Dead);
    EXPECT_GT(pelvis.velocity().z, 1.0f);
    EXPECT_FALSE(character.Severed("Chest")) << "the rest stays joined";
}

TEST_F(RagdollComponentTest, AnExplosionOnAPartReachesTheUnit) {
    // The blast is given to the left shin, yet the right thigh comes off, which shows that the
    // part passes it on to the whole unit.
    character.Part("Shin.L").Explosion(50, {0, 0, -1}, 1);
    EXPECT_FALSE(character.unit->IsActive());
    EXPECT_TRUE(character.Severed("Thigh.R"));
}

} // namespace
} // namespace sandbox::testing
