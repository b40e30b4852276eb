#include "toolkit/character/MechanicalButtonController.h"

#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using MechanicalButtonControllerTest = testing::CharacterFixture;

TEST_F(MechanicalButtonControllerTest, HeldKeyPressesOnceAndReleasesOnce) {
    auto& button = world.scene().CreateObject("Jump").AddComponent<MechanicalButtonController>();
    button.Name = "Space";
    testing::EventCount presses;
    testing::EventCount releases;
    presses.Watch(button.VirtualInput->OnPress);
    releases.Watch(button.VirtualInput->OnRelease);
    world.input().InjectKey(engine::KeyCode::Space, true);
    Frame();
    button.Process();
    button.Process();
    EXPECT_TRUE(button.VirtualInput->isPressed());
    world.input().InjectKey(engine::KeyCode::Space, false);
    Frame();
    button.Process();
    EXPECT_EQ(presses.calls, 1);
    EXPECT_EQ(releases.calls, 1);
}

} // namespace
} // namespace toolkit
