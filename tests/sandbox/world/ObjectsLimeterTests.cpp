/*
 * Drives the limiter's count of free places for each kind. Taking lowers a count, giving back
 * raises it, and both clearing the registry and enabling the limiter again refill the list to the
 * maxima. The fixture's maxima are 2, 1 and 1, and the expected values below are read against
 * those.
 */
#include "tests/sandbox/world/SandboxWorldFixture.h"

namespace sandbox {
namespace {

using ObjectsLimeterTest = testing::SandboxWorldFixture;

constexpr int kPilkin = static_cast<int>(TypeRagdoll::Pilkin);
constexpr int kApple = static_cast<int>(TypeRagdoll::Apple);

TEST_F(ObjectsLimeterTest, EnablingRegistersTheInstanceAndFillsToTheMaxima) {
    EXPECT_EQ(ObjectsLimeter::Instance(), limiter);
    EXPECT_EQ(limiter->_currentValues, (std::vector<int>{2, 1, 1}));
}

TEST_F(ObjectsLimeterTest, TakingAndGivingBack) {
    // The count before the take is returned, so 2 and then 1 come back and 0 is left.
    EXPECT_EQ(limiter->TryGetNumberOfFreeObject(kPilkin), 2);
    EXPECT_EQ(limiter->TryGetNumberOfFreeObject(kPilkin), 1);
    EXPECT_FALSE(limiter->IsAvailable(kPilkin));
    EXPECT_EQ(limiter->GetMaxCountObject(kPilkin), 0);
    // Taking from an empty kind returns 0 and leaves the count at 0 instead of -1.
    EXPECT_EQ(limiter->TryGetNumberOfFreeObject(kPilkin), 0);
    EXPECT_EQ(limiter->GetMaxCountObject(kPilkin), 0);
    limiter->AddOneValue(kPilkin);
    EXPECT_TRUE(limiter->IsAvailable(kPilkin));
    EXPECT_EQ(limiter->GetMaxCountObject(kPilkin), 1);
    limiter->AddOneValue(kApple);
    EXPECT_EQ(limiter->GetMaxCountObject(kApple), 2) << "no cap at the maximum";
}

TEST_F(ObjectsLimeterTest, ClearingTheFieldRestoresEveryKind) {
    limiter->TryGetNumberOfFreeObject(kPilkin);
    limiter->TryGetNumberOfFreeObject(kApple);
    // This puts the third kind at 2, above its maximum of 1, so the refill must lower one count as
    // well as raise two.
    limiter->AddOneValue(2);
    Spawn("Unit");
    registry->DeleteAll();
    EXPECT_EQ(limiter->_currentValues, (std::vector<int>{2, 1, 1}));
}

TEST_F(ObjectsLimeterTest, ReEnablingResetsAndADisabledLimiterIgnoresDeleteAll) {
    limiter->TryGetNumberOfFreeObject(kPilkin);
    limiter->SetEnabled(false);
    registry->DeleteAll();
    // The 1 left by the take is still there; a refill would have made it 2.
    EXPECT_EQ(limiter->GetMaxCountObject(kPilkin), 1);
    EXPECT_EQ(ObjectsLimeter::Instance(), limiter) << "never cleared";
    limiter->SetEnabled(true);
    EXPECT_EQ(limiter->GetMaxCountObject(kPilkin), 2);
}

TEST_F(ObjectsLimeterTest, AKindWithoutAnEntryIsAnArgumentErrorNamingNumber) {
    for (int bad : {-1, 3, 99}) {
        try {
            limiter->IsAvailable(bad);
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("number ")) << error.what();
        }
        EXPECT_THROW(limiter->TryGetNumberOfFreeObject(bad), std::out_of_range);
        EXPECT_THROW(limiter->AddOneValue(bad), std::out_of_range);
    }
}

TEST_F(ObjectsLimeterTest, ResetGrowsAShortRemainingList) {
    // One entry against three maxima, so overwriting the existing entries would not be enough.
    limiter->_currentValues = {0};
    limiter->Reset();
    EXPECT_EQ(limiter->_currentValues, (std::vector<int>{2, 1, 1}));
}

} // namespace
} // namespace sandbox
