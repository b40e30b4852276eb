/*
 * Checks a grenade from its fuse to its removal. When the fuse ends it looks for receivers, waits
 * briefly, blasts, hides its model and finally deletes itself. used() becomes true only if a
 * receiver was found, yet the later stages run either way. Tests step through the stages in time
 * and watch the grenade through a Ref, because it destroys its own object.
 */
#include "sandbox/weapons/Granate.h"

#include <gtest/gtest.h>

#include "tests/sandbox/weapons/WeaponsFixture.h"

namespace sandbox::testing {
namespace {

class GranateTest : public WeaponsFixture {
protected:
    // `root` is initialised from `granate`, so the members must stay declared in that order.
    GranateTest() : granate(SpawnGranate({0, 0.25f, -1})), root(&granate.sceneObject()) {
        granate.radius = 4.0f;
        granate.explosionForce = 500.0f;
    }

    // Steps to just past the fuse.
    void BurnFuse() { world.Step(static_cast<int>(granate.waitTime / kDt) + 1, kDt); }

    Granate& granate;
    engine::Ref<engine::SceneObject> root;
};

TEST_F(GranateTest, KillsThreeCharactersWhoReturnTheirCounts) {
    // A copy taken before any spawn, as the live values change with each character.
    const std::vector<int> limits = limiter->_currentValues;
    std::vector<TestCharacter> characters;
    characters.push_back(SpawnCharacter({-1.5f, 0, 0}, TypeRagdoll::Pilkin));
    characters.push_back(SpawnCharacter({0, 0, 0}, TypeRagdoll::Apple));
    characters.push_back(SpawnCharacter({1.5f, 0, 0}, TypeRagdoll::Corn));
    BurnFuse();
    EXPECT_TRUE(granate.used());
    world.Step(10, kDt); // 0.15 s to the blast

    for (const TestCharacter& character : characters) {
        EXPECT_FALSE(character.unit->IsActive());
    }
    EXPECT_TRUE(RunUntil([&] { return limiter->_currentValues == limits; }, 3.0f));
    EXPECT_TRUE(RunUntil([&] { return !root; }, 2.0f));
}

TEST_F(GranateTest, BlastExplodesWhatIsInRangeAtOnceAndLeavesTheFuseBurning) {
    // About 1.4 units from the grenade and inside the radius of 4; the other is about 6.1 away.
    TestCharacter near = SpawnCharacter({1, 0, 0});
    TestCharacter far = SpawnCharacter({6, 0, 0});
    world.Step(1, kDt);
    // A direct call damages at once but starts none of the ending: the grenade stays unused and
    // registered.
    granate.Blast();
    EXPECT_FALSE(near.unit->IsActive());
    EXPECT_TRUE(far.unit->IsActive());
    EXPECT_FALSE(granate.used());
    EXPECT_TRUE(Registered(*root));
}

TEST_F(GranateTest, WithNothingInRangeItStillFlashesHidesAndIsDeleted) {
    BurnFuse();
    EXPECT_FALSE(granate.used());
    // Six steps are 0.12 s, enough for the flash; six more bring it to 0.24 s, when the model is
    // hidden but the object still exists.
    world.Step(6, kDt);
    EXPECT_TRUE(granate.vfxExplosion->isPlaying());
    world.Step(6, kDt);
    EXPECT_FALSE(granate.view->sceneObject().activeSelf());
    EXPECT_TRUE(Registered(*root));
    EXPECT_TRUE(RunUntil([&] { return !root; }, 1.2f));
}

TEST_F(GranateTest, AReceiverDestroyedBeforeTheBlastIsSkippedAndTheGranateStillDeletesItself) {
    TestCharacter gone = SpawnCharacter({-1, 0, 0});
    TestCharacter stays = SpawnCharacter({1, 0, 0});
    BurnFuse();
    ASSERT_TRUE(granate.used());
    // Falls between finding the receivers and the blast 0.15 s later, so the grenade still holds
    // one that is gone. The second character shows that the rest are still hit.
    world.scene().DestroyImmediate(gone.rig.root());

    world.Step(10, kDt);
    EXPECT_FALSE(stays.unit->IsActive());
    EXPECT_TRUE(RunUntil([&] { return !root; }, 2.0f));
}

} // namespace
} // namespace sandbox::testing
