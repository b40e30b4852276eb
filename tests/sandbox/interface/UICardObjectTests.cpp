// Character cards: counters follow the limit, a press tints the card and
// loads its kind, and a cleared field refills every enabled counter.

#include <gtest/gtest.h>

#include "tests/sandbox/world/SpawnFixture.h"

namespace sandbox::testing {
namespace {

// Cards are indexed by kind: card 0 loads Pilkin and card 1 loads Apple.
class UICardObjectTest : public SpawnFixture {
protected:
    // Reads the labels in card order, so one comparison covers the kind that changed and the ones
    // that must not.
    std::vector<std::string> Counters() const {
        std::vector<std::string> texts;
        for (const UICardObject* card : characterCards) {
            texts.push_back(card->counterText->text);
        }
        return texts;
    }
    // Goes through the same two taps as a player: the card, then the world. The spot shifts 2
    // units along x for each registered object, so with one object present the next lands 2 units
    // further and does not overlap it.
    void SpawnKind(int kind) {
        TapWidget(*characterCards[static_cast<std::size_t>(kind)]);
        TapWorld(FreeSpot() +
                 engine::Vector3(2.0f * static_cast<float>(registry->sceneObjects.size()), 0, 0));
    }
};

// The limits are 2, 1 and 1; spawning kind 0 lowers only the first counter.
TEST_F(UICardObjectTest, CountersShowWhatIsLeftOfEachKind) {
    EXPECT_EQ(Counters(), (std::vector<std::string>{"2", "1", "1"}));
    SpawnKind(0);
    EXPECT_EQ(Counters(), (std::vector<std::string>{"1", "1", "1"}));
}

TEST_F(UICardObjectTest, PressingACardAfterAnotherLeavesOnlyTheLaterSelected) {
    TapWidget(*characterCards[0]);
    TapWidget(*characterCards[1]);
    // Colours are compared after 0.4 s rather than straight after the tap, which leaves time for a
    // tint to finish.
    Wait(0.4f);
    EXPECT_TRUE(SameColour(characterCards[0]->color(), kBase));
    EXPECT_TRUE(SameColour(characterCards[1]->color(), kSelected));
    EXPECT_EQ(units->_currentRagdoll, TypeRagdoll::Apple);
}

// Kind 1 has a limit of 1, so one spawn uses it up. Card 0 is then pressed to give the later press
// a selection that it could wrongly replace.
TEST_F(UICardObjectTest, AnEmptyKindsCardChangesNothingWhenPressed) {
    SpawnKind(1);
    TapWidget(*characterCards[0]);
    TapWidget(*characterCards[1]);
    Wait(0.4f);
    EXPECT_EQ(units->_currentRagdoll, TypeRagdoll::Pilkin);
    EXPECT_TRUE(SameColour(characterCards[0]->color(), kSelected));
    EXPECT_TRUE(SameColour(characterCards[1]->color(), kBase));
}

TEST_F(UICardObjectTest, TheCounterNeverGoesBelowZero) {
    SpawnKind(2);
    // Called directly, without a tap, to ask for one more instance when the count is already 0.
    // Label and limiter are both checked, as they could drift apart.
    characterCards[2]->ApplyInstance();
    EXPECT_EQ(characterCards[2]->counterText->text, "0");
    EXPECT_EQ(limiter->GetMaxCountObject(2), 0);
}

TEST_F(UICardObjectTest, ClearingTheFieldShowsTheFullCountOnEveryEnabledCard) {
    SpawnKind(0);
    SpawnKind(2);
    ASSERT_EQ(Counters(), (std::vector<std::string>{"1", "1", "0"}));
    registry->DeleteAll();
    // The labels are read one step after the deletion, not in the same call.
    world.Step(1, kDt);
    EXPECT_EQ(Counters(), (std::vector<std::string>{"2", "1", "1"}));
}

} // namespace
} // namespace sandbox::testing
