/*
 * Checks how a unit is hurt, dies and leaves the world. Tests spawn a character, launch it at the
 * ground or set off an explosion, then advance the world in fixed steps of kDt, so a time is
 * checked as a step count. Death runs on a timer: the unit is first "Dying", then "Shrinking", and
 * drops out of the registry at the end. Two shared counters show the side effects: the places left
 * in the limiter and the number of registry updates.
 */
#include "sandbox/world/Unit.h"

#include <gtest/gtest.h>

#include "tests/sandbox/world/CharacterFixture.h"

namespace sandbox::testing {
namespace {

// SceneObjects::OnUpdate is reached without an instance and outlives a single test, so TearDown
// has to take this fixture off again or the event would call a destroyed object.
class UnitTest : public CharacterFixture {
protected:
    void SetUp() override { SceneObjects::OnUpdate.Add(this, &UnitTest::CountUpdate); }
    void TearDown() override { SceneObjects::OnUpdate.Remove(this, &UnitTest::CountUpdate); }
    void CountUpdate() { ++updates; }
    int Remaining() const { return limiter->GetMaxCountObject(0); }

    int updates = 0;
};

// Far from the origin, so an effect played at the zero vector would show.
const engine::Vector3 kStand{20, 0, 0};

// The character stands between two other objects, so its ID is 1 and Barrel's is 2; once it is
// removed, Barrel must move down to 1 while Crate keeps 0.
TEST_F(UnitTest, HardLandingCutsAPartAndTheUnitDiesShrinksAndLeavesTheRegistry) {
    auto& before = Spawn("Crate");
    TestCharacter character = SpawnCharacter(kStand + engine::Vector3(0, 0.3f, 0));
    auto& after = Spawn("Barrel");
    world.Step(2, kDt);
    ASSERT_EQ(Remaining(), 1);
    ASSERT_EQ(after.GetID(), 2);
    // A Ref turns false when its object is destroyed, which lets the last line test the root
    // without touching freed memory.
    engine::Ref<engine::SceneObject> root(&character.rig.root());

    Launch(character, {0, -46, 0});
    ASSERT_TRUE(RunUntil([&] { return !character.unit->IsActive(); }, 0.2f));
    const engine::Vector3 deathPoint = character.unit->position();
    EXPECT_TRUE(character.Severed("Shin.L") || character.Severed("Shin.R"));
    EXPECT_EQ(character.unit->puppetState(), "Dead");
    EXPECT_EQ(character.unit->lifeState(), "Dying");
    EXPECT_FALSE(character.unit->collider->enabled());

    world.Step(26, kDt); // 0.52 s
    EXPECT_TRUE(character.effect->isPlaying());
    EXPECT_LT((character.effect->transform().position() - deathPoint).magnitude(), 0.5f)
        << "the effect plays where the body is";

    // 26 + 93 = 119 steps of 0.02 s make 2.38 s; the next 3 steps reach 2.44 s and so cross the
    // 2.4 s mark.
    world.Step(93, kDt); // 2.38 s after the death
    EXPECT_EQ(Remaining(), 1) << "the place is not back before 2.4 s";
    world.Step(3, kDt);
    EXPECT_EQ(Remaining(), 2);
    EXPECT_EQ(character.unit->lifeState(), "Shrinking");
    // The place is handed back when shrinking starts, but the registry still holds all three
    // objects until shrinking ends.
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(registry->sceneObjects.size(), 3u);

    world.Step(9, kDt); // 0.18 s of shrinking
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(registry->sceneObjects.size(), 2u);
    EXPECT_EQ(before.GetID(), 0);
    EXPECT_EQ(after.GetID(), 1);
    world.Frame(kDt);
    EXPECT_FALSE(root);
}

// 44 here and 46 in the hard landing enclose the cutting speed, so a changed threshold fails one
// of the two tests.
TEST_F(UnitTest, LandingJustBelowTheCuttingSpeedKeepsEveryPart) {
    TestCharacter character = SpawnCharacter(kStand + engine::Vector3(0, 0.3f, 0));
    world.Step(2, kDt);
    Launch(character, {0, -44, 0});
    world.Step(25, kDt);
    EXPECT_TRUE(character.unit->IsActive());
    for (const auto& muscle : character.puppet().muscles) {
        EXPECT_FALSE(muscle.disconnected) << muscle.name;
    }
}

TEST_F(UnitTest, ExplosionSeversTheListedPartsKillsOnceAndBlowsTheBodyAwayLater) {
    TestCharacter character = SpawnCharacter(kStand);
    world.Step(10, kDt);
    character.menu->Open();
    const engine::Vector3 blast = kStand + engine::Vector3(-2, 1, 0);

    character.unit->Explosion(50, blast, 1);
    character.unit->Explosion(50, blast, 1);
    EXPECT_FALSE(character.unit->IsActive());
    EXPECT_FALSE(character.menu->isOpen());
    EXPECT_TRUE(character.Severed("Head"));
    EXPECT_TRUE(character.Severed("UpperArm.L"));
    EXPECT_TRUE(character.Severed("Thigh.R"));
    EXPECT_FALSE(character.Severed("UpperArm.R"));
    EXPECT_EQ(character.unit->runningSequences(), 2u) << "the second blast starts nothing";

    const float before = character.Body("Chest").velocity().x;
    // The push is delayed: one step leaves the chest's speed almost alone, three more must add
    // over 3 along +x, since the blast lies 2 to the -x side.
    world.Step(1, kDt);
    EXPECT_NEAR(character.Body("Chest").velocity().x, before, 1.0f) << "not blown yet";
    world.Step(3, kDt);
    EXPECT_GT(character.Body("Chest").velocity().x, before + 3.0f) << "blown away from the blast";

    world.Step(25, kDt);
    EXPECT_LT((character.effect->transform().position() - kStand).magnitude(), 1.5f);
}

TEST_F(UnitTest, PushesThroughTheInterfaceMoveNothing) {
    TestCharacter character = SpawnCharacter(kStand);
    world.Step(5, kDt);
    const engine::Vector3 pelvis = character.Body("Pelvis").velocity();
    const engine::Vector3 head = character.Body("Head").velocity();
    character.unit->AddImpulse({1, 0, 0}, 1000, 3);
    character.Part("Head").AddImpulse({1, 0, 0}, 1000, 3);
    // No step runs between reading and comparing, so gravity cannot alter the velocities and exact
    // equality is fair.
    EXPECT_EQ(character.Body("Pelvis").velocity(), pelvis);
    EXPECT_EQ(character.Body("Head").velocity(), head);
    EXPECT_TRUE(character.unit->IsActive());
}

struct ClearCase {
    const char* name;
    float after; // seconds from the death to the clear
};

class UnitClearTest : public UnitTest, public ::testing::WithParamInterface<ClearCase> {};

// The clear comes once before the 2.4 s mark, with the place still taken, and once after it, with
// the place already returned. Both must end at 2, so the place is neither lost nor given back
// twice.
TEST_P(UnitClearTest, ClearingTheFieldEndsTheDeathAndHandsNothingBackAfterTheReset) {
    TestCharacter character = SpawnCharacter(kStand);
    engine::Ref<engine::SceneObject> root(&character.rig.root());
    world.Step(5, kDt);
    character.unit->Explosion(50, kStand, 1);
    // Adding 0.5 before the cast rounds to the nearest step: 2.46 / 0.02 may come out just under
    // 123 and would otherwise be cut to 122.
    world.Step(static_cast<int>(GetParam().after / kDt + 0.5f), kDt);

    registry->DeleteAll();
    EXPECT_EQ(Remaining(), 2);
    const int updatesAtClear = updates;
    // 150 steps are 3 s, longer than a whole death, so a sequence that survived the clear would
    // show itself.
    world.Step(150, kDt);
    EXPECT_FALSE(root);
    EXPECT_EQ(Remaining(), 2);
    EXPECT_EQ(updates, updatesAtClear) << "no registry removal runs on";
}

INSTANTIATE_TEST_SUITE_P(Phases, UnitClearTest,
                         ::testing::Values(ClearCase{"Dying", 1.0f}, ClearCase{"Shrinking", 2.46f}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace sandbox::testing
