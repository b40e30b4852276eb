/*
 * Checks that two taps on a prop in quick succession open its menu, and that slow, single or
 * misplaced taps do not. Taps go through the camera and take two steps each, press then release,
 * and it is the release times that are compared. Tests therefore step the world until a tap will
 * end at a chosen game time. The clock must first run past the opening fraction of a second, in
 * which a lone tap counts as a pair.
 */
#include "sandbox/interface/UIMenu.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/sandbox/world/PropWorldFixture.h"

namespace sandbox::testing {
namespace {

// Taps on the prop's collider through the camera, as a finger does.
class UIMenuTest : public PropWorldFixture {
protected:
    static constexpr float kDt = 0.05f;

    // Kinematic, so the prop stays at its spawn point while the clock runs and the taps do not
    // push it about.
    UIMenuTest() : prop(SpawnProp({0, 1, 0})) { prop.body->isKinematic = true; }

    // Waits until `releaseTime` (game seconds) is the next tap's release.
    void TapReleasedAt(float releaseTime) {
        // A tap lasts two steps, so waiting ends 0.1 s early. For a release at 1.2 s starting from
        // 1.0 s it steps to 1.1 s, then the tap ends at 1.2 s. The 1e-4 absorbs rounding in the
        // summed time, which could otherwise add a step.
        while (engine::Time::time() + 2 * kDt < releaseTime - 1e-4f) {
            world.Step(1, kDt);
        }
        TapAt(prop.root->transform().position(), kDt);
    }

    TestProp prop;
};

struct TapCase {
    const char* name;
    std::vector<float> releases; // game seconds
    bool opens;
};

// Adds a parameter to the plain fixture, so the tests that need none can keep using UIMenuTest.
class UIMenuTapTest : public UIMenuTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(UIMenuTapTest, DoubleTapOpensTheMenu) {
    world.Step(20, kDt); // past the first 0.3 s
    const float start = engine::Time::time();
    for (float release : GetParam().releases) {
        TapReleasedAt(start + release);
    }
    EXPECT_EQ(prop.menu->isOpen(), GetParam().opens);
}

// Releases 0.2 s apart make a pair, 0.4 s apart do not. The names become part of the test names,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Timings, UIMenuTapTest,
                         ::testing::Values(TapCase{"TwoTapsQuick", {0.2f, 0.4f}, true},
                                           TapCase{"TwoTapsSlow", {0.2f, 0.6f}, false},
                                           TapCase{"OneTap", {0.2f}, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(UIMenuTest, ThirdQuickTapStartsANewPair) {
    world.Step(20, kDt);
    const float start = engine::Time::time();
    TapReleasedAt(start + 0.2f);
    TapReleasedAt(start + 0.4f);
    EXPECT_TRUE(prop.menu->isOpen());
    // The completed pair resets the start to -1. Without that, the third tap, only 0.2 s after the
    // second, would pair with it.
    EXPECT_EQ(prop.menu->doubleClickStart, -1.0f);
    TapReleasedAt(start + 0.6f);
    EXPECT_EQ(prop.menu->doubleClickStart, engine::Time::time()); // the release frame
}

TEST_F(UIMenuTest, ATapInTheFirstFractionOfASecondAlreadyCompletesAPair) {
    TapAt(prop.root->transform().position(), kDt); // released at 0.1 s
    EXPECT_TRUE(prop.menu->isOpen());
}

TEST_F(UIMenuTest, TapsBesideThePropDoNothing) {
    world.Step(20, kDt);
    // Two such taps end 0.1 s apart, quick enough to open the menu if they hit.
    TapAt({6, 0.5f, 0}, kDt);
    TapAt({6, 0.5f, 0}, kDt);
    EXPECT_FALSE(prop.menu->isOpen());
}

TEST_F(UIMenuTest, CloseHidesThePanel) {
    prop.menu->Open();
    EXPECT_TRUE(prop.menu->isOpen());
    prop.menu->Close();
    EXPECT_FALSE(prop.menu->isOpen());
}

} // namespace
} // namespace sandbox::testing
