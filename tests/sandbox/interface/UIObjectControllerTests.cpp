/*
 * Presses the buttons of a prop's menu and checks their effect on the prop, its controller and the
 * labels. The fixture spawns one prop and opens its menu before each test, so the buttons are
 * ready to be pressed. Deletion happens in two stages, which the last test relies on: the prop
 * leaves the registry at once, but its object lives until the frame ends.
 */
#include "sandbox/interface/UIObjectController.h"

#include <gtest/gtest.h>

#include "tests/sandbox/world/PropWorldFixture.h"

namespace sandbox::testing {
namespace {

class UIObjectControllerTest : public PropWorldFixture {
protected:
    UIObjectControllerTest() : prop(SpawnProp({0, 1, 0})) { prop.menu->Open(); }
    TestProp prop;
};

TEST_F(UIObjectControllerTest, FreezeButtonTogglesThePropAndItsLabel) {
    prop.freeze->Press();
    EXPECT_TRUE(prop.controller->isFreez);
    EXPECT_TRUE(prop.body->isKinematic);
    EXPECT_EQ(prop.buttons->freezeLabel(), "Unfreeze");
    prop.freeze->Press();
    EXPECT_FALSE(prop.controller->isFreez);
    EXPECT_FALSE(prop.body->isKinematic);
    EXPECT_EQ(prop.buttons->freezeLabel(), "Freeze");
}

TEST_F(UIObjectControllerTest, FlipButtonTurnsThePropHalfWayRound) {
    // Starting from 90 rather than 0 shows that the flip adds to the current turn: 90 + 180 = 270.
    prop.root->transform().SetEulerAngles({0, 90, 0});
    prop.fleep->Press();
    EXPECT_NEAR(prop.root->transform().eulerAngles().y, 270, 0.01f);
}

TEST_F(UIObjectControllerTest, DeleteRemovesThePropAndSilencesTheMenu) {
    // The Ref turns null when the object is destroyed, while the raw pointer in `prop` would
    // dangle.
    engine::Ref<engine::SceneObject> root(prop.root);
    prop.remove->Press();
    EXPECT_TRUE(registry->sceneObjects.empty());
    // Presses in this gap must be ignored, so the label still reads "Freeze".
    prop.freeze->Press(); // still there until the end of the frame
    prop.remove->Press();
    EXPECT_FALSE(prop.controller->isFreez);
    EXPECT_EQ(prop.buttons->freezeLabel(), "Freeze");
    world.Step(1, 0.02f);
    EXPECT_FALSE(root);
}

} // namespace
} // namespace sandbox::testing
