// The spawn menu: the default category, switching categories, and sliding the
// panel and its additional toggles closed and open.

#include <gtest/gtest.h>

#include "tests/sandbox/world/SpawnFixture.h"

namespace sandbox::testing {
namespace {

class UIPanelTest : public SpawnFixture {
protected:
    // Checks both axes, since a slide may move x only. The toggles keep their rows: index 0 at y =
    // -200, index 1 at -300, index 2 at -400.
    void ExpectSlidTo(float panelX, float togglesX) {
        EXPECT_FLOAT_EQ(slidingPanel->anchoredPosition.x, panelX);
        EXPECT_FLOAT_EQ(slidingPanel->anchoredPosition.y, 0.0f);
        for (std::size_t i = 0; i < additional.size(); ++i) {
            EXPECT_FLOAT_EQ(additional[i]->anchoredPosition.x, togglesX) << i;
            EXPECT_FLOAT_EQ(additional[i]->anchoredPosition.y,
                            -200.0f - 100.0f * static_cast<float>(i))
                << i;
        }
    }
};

// No tap is made here, so the state comes from start-up alone. The scroll view has to point at the
// panel that is shown, or it would scroll a hidden one.
TEST_F(UIPanelTest, StartUpSelectsCharactersOverWhatTheSceneHadSelected) {
    EXPECT_TRUE(toggleCharacter->isOn());
    EXPECT_FALSE(toggleObjects->isOn());
    EXPECT_TRUE(panelCharacter->sceneObject().activeSelf());
    EXPECT_FALSE(panelObjects->sceneObject().activeSelf());
    EXPECT_EQ(scroll->content.get(), panelCharacter);
}

TEST_F(UIPanelTest, ACategoryToggleShowsItsPanelInTheScrollView) {
    TapWidget(*toggleObjects);
    EXPECT_TRUE(toggleObjects->isOn());
    EXPECT_FALSE(toggleCharacter->isOn());
    EXPECT_TRUE(panelObjects->sceneObject().activeSelf());
    EXPECT_FALSE(panelCharacter->sceneObject().activeSelf());
    EXPECT_EQ(scroll->content.get(), panelObjects);
}

TEST_F(UIPanelTest, ClosingUnloadsTheCardAndSlidesEverythingOffThenOpeningBringsItBack) {
    // Loads a unit first; otherwise the check that closing unloads it would pass without proving
    // anything.
    TapWidget(*characterCards[0]);
    TapWidget(*toggleClose);
    EXPECT_FALSE(units->IsUnitLoaded());
    EXPECT_TRUE(drag->enabled());
    EXPECT_EQ(toggleClose->GetComponent<engine::Image>()->sprite, panel->openImage);
    // Panel and toggles are compared after a full second, once both slides have ended.
    Wait(1.0f);
    ExpectSlidTo(-UIPanel::kOpenX, 0.0f);

    panel->ClosePanel(false); // the close toggle is off screen with the panel
    EXPECT_EQ(toggleClose->GetComponent<engine::Image>()->sprite, panel->closeImage);
    // Opening is given only 0.4 s, against 1 s for closing.
    Wait(0.4f);
    ExpectSlidTo(UIPanel::kOpenX, UIPanelToggleMover::kOpenX);
}

TEST_F(UIPanelTest, ReopeningBeforeTheCloseHasFinishedLeavesEverythingOpen) {
    TapWidget(*toggleClose);
    // 0.2 s lands in the middle of the closing slide, so the second tap has to take over from a
    // movement that is still running.
    Wait(0.2f);
    TapWidget(*toggleClose);
    // Waits well beyond the 1 s allowed for a whole close, so any leftover step of it would have
    // moved something by now.
    Wait(1.5f);
    EXPECT_FALSE(toggleClose->isOn());
    ExpectSlidTo(UIPanel::kOpenX, UIPanelToggleMover::kOpenX);
}

// The card panel reaches the shared scroll view itself; the test only checks that the two calls
// undo each other.
TEST_F(UIPanelTest, ScrollingCanBeSuspendedByACardPanel) {
    auto& cards = *panelCharacter->GetComponent<UIPanelPilkin>();
    cards.DisableScroll();
    EXPECT_FALSE(scroll->enabled());
    cards.EnableScroll();
    EXPECT_TRUE(scroll->enabled());
}

} // namespace
} // namespace sandbox::testing
