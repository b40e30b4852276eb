/*
 * Checks that a toggle group keeps one member on, both through calls in code and through simulated
 * taps. The fixture wires each toggle to a shared list of what its listener heard, so a test can
 * compare the resulting values as well as the order of the reports. Tests clear that list between
 * steps, because it only grows. A tap runs two world frames, one for the finger down and one for
 * the finger up, before the checks that follow it.
 */
#include "engine/ui/ToggleGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Four toggles in one group, the first on, each reporting "Tn:on/off".
class ToggleGroupTest : public testing::Test {
protected:
    ToggleGroupTest() {
        for (int i = 0; i < 4; ++i) {
            // Left edges fall at x = 10, 120, 230 and 340. At 100 wide this leaves gaps of 10, so
            // a tap at one centre touches no other toggle.
            auto& toggle = ui.Widget<Toggle>(
                "T" + std::to_string(i),
                {{0, 0}, {0, 0}, {0, 0}, {10.0f + 110.0f * static_cast<float>(i), 10}, {100, 50}});
            toggle.sceneObject().AddComponent<Image>();
            toggle.SetIsOnWithoutNotify(i == 0);
            toggle.SetGroup(&group);
            // Added after the starting value and the group are set, so neither of those steps can
            // add to the heard list.
            toggle.onValueChanged.AddListener([this, i](bool on) {
                heard.push_back("T" + std::to_string(i) + (on ? ":on" : ":off"));
            });
            toggles.push_back(&toggle);
        }
        ui.world.Frame(ui.kDt);
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const Toggle* t : toggles) {
            states.push_back(t->isOn());
        }
        return states;
    }

    test::UiTestScene ui{800, 600};
    // Built from ui's canvas object, so it must stay declared below ui: members are initialised in
    // declaration order.
    ToggleGroup& group = ui.canvasObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
};

TEST_F(ToggleGroupTest, SwitchingReportsTheOldOffBeforeTheNewOn) {
    toggles[2]->SetIsOn(true);
    EXPECT_THAT(heard, ElementsAre("T0:off", "T2:on"));
    EXPECT_THAT(States(), ElementsAre(false, false, true, false));
    heard.clear();
    ui.TapCentreOf(toggles[3]->sceneObject());
    EXPECT_THAT(heard, ElementsAre("T2:off", "T3:on"));
    EXPECT_THAT(States(), ElementsAre(false, false, false, true));
}

TEST_F(ToggleGroupTest, TheOnToggleStaysOnUnlessSwitchingOffIsAllowed) {
    ui.TapCentreOf(toggles[0]->sceneObject());
    EXPECT_THAT(States(), ElementsAre(true, false, false, false));
    EXPECT_THAT(heard, ElementsAre("T0:on")) << "the click is reported with the kept value";
    heard.clear();
    group.allowSwitchOff = true;
    ui.TapCentreOf(toggles[0]->sceneObject());
    EXPECT_THAT(States(), ElementsAre(false, false, false, false));
    EXPECT_THAT(heard, ElementsAre("T0:off"));
}

TEST_F(ToggleGroupTest, WithoutNotifySetsSilentlyButStillKeepsOneOn) {
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_THAT(States(), ElementsAre(false, true, false, false));
}

TEST_F(ToggleGroupTest, SetAllTogglesOffAndEnsureValidState) {
    group.SetAllTogglesOff();
    EXPECT_THAT(States(), ElementsAre(false, false, false, false));
    EXPECT_THAT(heard, ElementsAre("T0:off"));
    heard.clear();
    // With all four off the group has to pick a member itself; the first is expected to come on,
    // and to report it.
    group.EnsureValidState();
    EXPECT_THAT(States(), ElementsAre(true, false, false, false));
    EXPECT_THAT(heard, ElementsAre("T0:on"));
}

TEST_F(ToggleGroupTest, DisabledOrNonInteractableTogglesIgnoreTaps) {
    toggles[1]->interactable = false;
    ui.TapCentreOf(toggles[1]->sceneObject());
    toggles[2]->sceneObject().SetActive(false);
    EXPECT_EQ(group.toggles().size(), 3u) << "an inactive toggle leaves the group";
    EXPECT_THAT(States(), ElementsAre(true, false, false, false));
    EXPECT_TRUE(heard.empty());
}

TEST_F(ToggleGroupTest, TheCheckMarkShowsWhileOnAndSpritesSwapOnSelection) {
    // The default layout centres a 100 x 100 mark over the 100 x 50 toggle, so the taps' target
    // point lies inside this child too and must still switch the toggle.
    auto& mark = ui.Widget<Image>("Mark", {}, &toggles[1]->sceneObject());
    toggles[1]->graphic = Ref<Graphic>(&mark);
    auto& background = *toggles[1]->sceneObject().GetComponent<Image>();
    toggles[1]->transition = Selectable::Transition::SpriteSwap;
    const Ref<Sprite> selected = Sprite::RoundedRect(32, 32, 8);
    toggles[1]->spriteState.selectedSprite = selected;
    ui.world.Frame(ui.kDt);
    EXPECT_EQ(mark.tint().a, 0.0f);
    ui.TapCentreOf(toggles[1]->sceneObject());
    EXPECT_EQ(mark.tint().a, 1.0f);
    EXPECT_EQ(background.activeSprite(), selected.get());
    // One tap has two effects on toggle 1: the selection moves away, which drops the selected
    // sprite, and the group turns it off, which hides the mark.
    ui.TapCentreOf(toggles[2]->sceneObject());
    EXPECT_EQ(background.activeSprite(), nullptr) << "no longer selected";
    EXPECT_EQ(mark.tint().a, 0.0f);
    const Ref<Sprite> disabled = Sprite::Icon(SpriteIcon::Cross, 16);
    toggles[1]->spriteState.disabledSprite = disabled;
    toggles[1]->interactable = false;
    ui.world.Frame(ui.kDt);
    EXPECT_EQ(background.activeSprite(), disabled.get());
}

} // namespace
} // namespace engine
