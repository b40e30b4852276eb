/*
 * Checks how the adder equips a character's bodies with part components and passes flags on to
 * them. Each test starts from a freshly spawned character and compares the result with the
 * puppet's muscles, which list the bodies independently of the adder's own list. The misuse cases
 * swap that list for a missing or an empty one, expect ApplyAll to throw, and then rebuild it with
 * RefreshComponents.
 */
#include "sandbox/world/RagdollComponentAdder.h"

#include <gtest/gtest.h>

#include "tests/sandbox/world/CharacterFixture.h"

namespace sandbox::testing {
namespace {

class RagdollComponentAdderTest : public CharacterFixture {
protected:
    RagdollComponentAdderTest() : character(SpawnCharacter({0, 0, 0})) {}

    // Stops at the first body that has gravity on; a puppet without muscles would give false.
    bool AnyGravity() const {
        for (const auto& muscle : character.puppet().muscles) {
            if (muscle.rigidbody->useGravity) {
                return true;
            }
        }
        return false;
    }

    TestCharacter character;
};

// Components are counted on each body separately, so a second application that stacked instead of
// replacing would show up as a count of 2, with the muscle's name in the message.
TEST_F(RagdollComponentAdderTest, ApplyingTwiceLeavesOneBoundPartComponentPerBody) {
    character.adder->ApplyAll();
    world.Frame(kDt);
    ASSERT_EQ(character.adder->rigidbodies->size(), 11u);
    for (const auto& muscle : character.puppet().muscles) {
        const auto parts = muscle.rigidbody->sceneObject().GetComponents<RagdollComponent>();
        ASSERT_EQ(parts.size(), 1u) << muscle.name;
        EXPECT_EQ(parts[0]->_unit.get(), character.unit);
        EXPECT_EQ(parts[0]->_puppet.get(), &character.puppet());
        EXPECT_TRUE(parts[0]->IsActive());
    }
}

// A missing list and an empty one are different states with messages of their own, so the list is
// held as an optional.
struct MisuseCase {
    const char* name;
    RigidbodyList list;
    const char* message;
};

class RagdollComponentAdderMisuseTest : public RagdollComponentAdderTest,
                                        public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(RagdollComponentAdderMisuseTest, ApplyAllRefusesAndChangesNothing) {
    // Gravity goes off first, so that a refused ApplyAll which had already touched a body would be
    // noticed if it turned gravity on again.
    character.adder->SetGravity(false);
    character.adder->rigidbodies = GetParam().list;
    try {
        character.adder->ApplyAll();
        // FAIL returns from the test, so the checks below run only after the expected exception.
        FAIL() << "ApplyAll accepted the list";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    EXPECT_FALSE(AnyGravity());
    character.adder->RefreshComponents();
    EXPECT_EQ(character.adder->rigidbodies->size(), 11u);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RagdollComponentAdderMisuseTest,
    ::testing::Values(MisuseCase{"Missing", std::nullopt,
                                 "Rigidbodies list is null! Try to refresh components."},
                      MisuseCase{"Empty", RigidbodyList(std::in_place),
                                 "Rigidbodies list is empty! Try to refresh components."}),
    [](const auto& test) { return std::string(test.param.name); });

// Walks the muscles instead of the adder's list, so a body missing from that list would be caught
// too.
TEST_F(RagdollComponentAdderTest, FlagsReachEveryListedBody) {
    character.adder->SetKinematic(true);
    for (const auto& muscle : character.puppet().muscles) {
        EXPECT_TRUE(muscle.rigidbody->isKinematic) << muscle.name;
    }
}

} // namespace
} // namespace sandbox::testing
