/*
 * Checks a mine that looks for receivers in a box beside it and then blasts everything within a
 * radius around itself. Box and radius are separate volumes, so a character can be in one and not
 * the other, and the tests place characters to tell them apart. Once triggered it is marked used,
 * waits out its delay, blasts, hides its model and deletes itself.
 */
#include "sandbox/weapons/Mine.h"

#include <gtest/gtest.h>

#include "tests/sandbox/weapons/WeaponsFixture.h"

namespace sandbox::testing {
namespace {

// A mine on the floor whose trigger box sits 3 m to its right.
class MineTest : public WeaponsFixture {
protected:
    // Set before the first step, so the mine makes no test with other values.
    MineTest() : mine(SpawnMine({0, 0.25f, 0})), root(&mine.sceneObject()) {
        mine.triggerCenter = {3, 1, 0};
        mine.triggerBounds = {2, 2, 2};
        mine.radius = 5.0f;
        mine.explosionForce = 500.0f;
    }

    Mine& mine;
    engine::Ref<engine::SceneObject> root;
};

TEST_F(MineTest, StaysArmedUntilAReceiverEntersItsTriggerBox) {
    // About 3 units from the mine, well inside the radius of 5, so only the box keeps it from
    // going off.
    TestCharacter beside = SpawnCharacter({-3, 0, 0}); // in the blast radius, not the box
    world.Step(10, kDt);
    EXPECT_FALSE(mine.used());
    EXPECT_TRUE(beside.unit->IsActive());

    TestCharacter inBox = SpawnCharacter({3, 0, 0});
    world.Step(5, kDt);
    EXPECT_TRUE(mine.used());
    EXPECT_FALSE(beside.unit->IsActive()) << "the blast reaches everything within radius";
    EXPECT_FALSE(inBox.unit->IsActive());
    EXPECT_FALSE(mine.view->sceneObject().activeSelf());
    EXPECT_TRUE(mine.vfxExplosion->isPlaying());
    EXPECT_TRUE(RunUntil([&] { return !root; }, 1.2f));
}

TEST_F(MineTest, StaysArmedWhileItsTriggerBoxReachesBeyondTheBlast) {
    // The character is in the box but about 3 units away, beyond the radius of 1. Going off now
    // would use up the mine without reaching it.
    mine.radius = 1.0f;
    TestCharacter inBox = SpawnCharacter({3, 0, 0});
    world.Step(10, kDt);
    EXPECT_FALSE(mine.used());
    EXPECT_TRUE(inBox.unit->IsActive());

    // Nothing moves between the two halves; only the radius grows past the character.
    mine.radius = 5.0f;
    world.Step(5, kDt);
    EXPECT_TRUE(mine.used()) << "it tests again each step";
}

TEST_F(MineTest, AReceiverDestroyedDuringTheDelayIsSkippedAndTheMineStillDeletesItself) {
    // Long enough to act in: after two steps, 0.04 s, the mine is used but has not yet blasted.
    mine.shootDelay = 0.5f;
    TestCharacter gone = SpawnCharacter({3, 0, 0});
    TestCharacter stays = SpawnCharacter({-3, 0, 0});
    world.Step(2, kDt);
    ASSERT_TRUE(mine.used());
    world.scene().DestroyImmediate(gone.rig.root());

    // The surviving character falls although the one that set off the mine is gone.
    EXPECT_TRUE(RunUntil([&] { return !stays.unit->IsActive(); }, 1.0f));
    EXPECT_TRUE(RunUntil([&] { return !root; }, 1.2f));
}

} // namespace
} // namespace sandbox::testing
