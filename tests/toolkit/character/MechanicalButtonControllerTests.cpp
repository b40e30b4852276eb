/*
 * Feeds key states to a button controller through the world's input and checks when its virtual
 * button goes down and up. A key change is injected, a Frame passes, and Process then updates the
 * button.
 */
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
    // A second Process with the key still down must not press again.
    button.Process();
    EXPECT_TRUE(button.VirtualInput->isPressed());
    world.input().InjectKey(engine::KeyCode::Space, false);
    Frame();
    button.Process();
    EXPECT_EQ(presses.calls, 1);
    EXPECT_EQ(releases.calls, 1);
}

TEST_F(MechanicalButtonControllerTest, AKeyHeldAtCreationPressesOnlyAfterItIsLetGo) {
    world.input().InjectKey(engine::KeyCode::E, true);
    Frame();
    engine::SceneObject& object = world.scene().CreateObject("Exit");
    // The object stays inactive until the name is set, so the controller becomes active with its
    // binding known and E already down.
    object.SetActive(false);
    auto& button = object.AddComponent<MechanicalButtonController>();
    button.Name = "E";
    object.SetActive(true);
    testing::EventCount presses;
    presses.Watch(button.VirtualInput->OnPress);
    // Row one is the old hold, which is ignored; row two lets go; row three is a new press; row
    // four releases it.
    const struct {
        bool down;
        bool pressed;
    } steps[] = {{true, false}, {false, false}, {true, true}, {false, false}};
    for (const auto& step : steps) {
        world.input().InjectKey(engine::KeyCode::E, step.down);
        Frame();
        button.Process();
        EXPECT_EQ(button.VirtualInput->isPressed(), step.pressed) << "key down " << step.down;
    }
    EXPECT_EQ(presses.calls, 1);
}

} // namespace
} // namespace toolkit
