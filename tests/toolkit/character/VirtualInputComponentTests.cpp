/*
 * Exercises the virtual input by itself, with no world or frames. Setting the pressed state raises
 * an event only when the state changes, copying transfers the single value picked by the target's
 * type, and clearing releases and zeroes.
 */
#include "toolkit/character/VirtualInputComponent.h"

#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using testing::EventCount;

TEST(VirtualInputComponentTest, PressAndReleaseEdgesFireOnceAndListenersReadTheOldState) {
    VirtualInputComponent input;
    EventCount presses;
    EventCount releases;
    presses.Watch(input.OnPress);
    releases.Watch(input.OnRelease);
    std::vector<bool> seen;
    // The recorded false shows that the state changes only after the listeners have run, so a
    // press listener can't read the new state from the input. A single entry also shows that the
    // repeated press raised nothing.
    input.OnPress.AddListener([&] { seen.push_back(input.isPressed()); });

    input.SetIsPressed(true);
    input.SetIsPressed(true);
    EXPECT_EQ(presses.calls, 1);
    EXPECT_TRUE(input.isPressed());
    EXPECT_EQ(seen, std::vector<bool>{false});
    input.SetIsPressed(false);
    input.SetIsPressed(false);
    EXPECT_EQ(releases.calls, 1);
    EXPECT_FALSE(input.IsPressed) << "the configured flag is never written";
}

TEST(VirtualInputComponentTest, CopyValueCopiesWhatTheTargetsTypeNames) {
    VirtualInputComponent source;
    source.Axis = 0.5f;
    source.Direction = {0.3f, 0.4f};
    source.SetIsPressed(true);
    // A fresh target for each type keeps the values that are not copied at their defaults; the
    // source's own type is never set and has no say.
    for (const InputType type : {InputType::Button, InputType::Axis, InputType::Direction}) {
        VirtualInputComponent target;
        target.Type = type;
        VirtualInputComponent::CopyValue(target, source);
        EXPECT_EQ(target.isPressed(), type == InputType::Button);
        EXPECT_EQ(target.Axis, type == InputType::Axis ? 0.5f : 0.0f);
        EXPECT_EQ(target.Direction,
                  type == InputType::Direction ? engine::Vector2(0.3f, 0.4f) : engine::Vector2());
    }
}

TEST(VirtualInputComponentTest, ClearReleasesAndZeroes) {
    VirtualInputComponent input;
    input.Axis = 1;
    input.Direction = {1, 0};
    input.SetIsPressed(true);
    EventCount releases;
    // Watched after the press, so the one call counted is the release made by clearing.
    releases.Watch(input.OnRelease);
    input.Clear();
    EXPECT_EQ(releases.calls, 1);
    EXPECT_EQ(input.Axis, 0.0f);
    EXPECT_EQ(input.Direction, engine::Vector2());
}

} // namespace
} // namespace toolkit
