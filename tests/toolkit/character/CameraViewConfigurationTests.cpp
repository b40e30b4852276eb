/*
 * Checks how the avatar's camera modes are chosen by name and by cycling, and that the active name
 * and the view's Mode move together. Four modes, A to D, replace the fixture's own, with only A
 * and C in the selection cycle; the rig is then started, which makes A active. Names that match
 * nothing and an absent view are covered as well.
 */
#include "toolkit/character/CameraViewConfiguration.h"

#include "tests/toolkit/character/CameraRigFixture.h"

namespace toolkit {
namespace {

class CameraViewConfigurationTest : public testing::CameraRigFixture {
protected:
    CameraViewConfigurationTest() {
        configuration->Configurations.clear();
        for (const char* key : {"A", "B", "C", "D"}) {
            configs.push_back(AddConfiguration(key, 1));
        }
        configs[0]->IsInSelectionCycle = true;
        configs[2]->IsInSelectionCycle = true;
        StartRig();
    }
    std::vector<CameraConfigurationPtr> configs;
};

TEST_F(CameraViewConfigurationTest, CyclingStopsOnlyOnCycleMembersBothWays) {
    ASSERT_EQ(configuration->activeMode(), "A");
    configuration->SelectInCycle(true);
    EXPECT_EQ(configuration->activeMode(), "C");
    EXPECT_EQ(view->Mode, configs[2]);
    configuration->SelectInCycle(true);
    EXPECT_EQ(configuration->activeMode(), "A");
    // Going back from A wraps round to C, skipping D at the end of the list.
    configuration->SelectInCycle(false);
    EXPECT_EQ(configuration->activeMode(), "C");

    configuration->SetactiveMode("D"); // chosen directly, outside the cycle
    // C was the last cycle member selected before D, and that is the mode it returns to.
    configuration->ReturnToCycle();
    EXPECT_EQ(configuration->activeMode(), "C");
    configuration->cycleActiveMode = 3;
    configuration->SelectInCycle(true);
    EXPECT_EQ(configuration->activeMode(), "C") << "outside the cycle nothing happens";
}

TEST_F(CameraViewConfigurationTest, UnknownNamesKeepTheModeOrFallBackToTheFirst) {
    configuration->SetactiveMode("B");
    configuration->SetactiveMode("Nope");
    EXPECT_EQ(configuration->activeMode(), "B");
    EXPECT_EQ(view->Mode, configs[1]);
    EXPECT_EQ(configuration->Item("C"), configs[2]);
    EXPECT_EQ(configuration->Item("c"), nullptr);

    // An unknown name normally leaves the mode alone, but B no longer exists under its old key, so
    // the first entry is taken.
    configuration->Configurations[1].key = "Renamed"; // the current mode now names nothing
    configuration->SetactiveMode("Nope");
    EXPECT_EQ(configuration->activeMode(), "A");
}

TEST_F(CameraViewConfigurationTest, AnEmptyListOrNoViewCameraChangesNothing) {
    configuration->Configurations.clear();
    configuration->SetactiveMode("A");
    EXPECT_EQ(configuration->activeMode(), "A");
    EXPECT_EQ(view->Mode, configs[0]);
    // The change is refused as a whole, not just left unapplied to the view: the active name stays
    // A although Z is listed.
    rigObject->SetActive(false); // no active view camera below
    configuration->Configurations.push_back({"Z", configs[3]});
    configuration->SetactiveMode("Z");
    EXPECT_EQ(configuration->activeMode(), "A");
}

} // namespace
} // namespace toolkit
