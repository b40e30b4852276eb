/*
 * Checks that the static Input calls act on whichever InputState was made current with SetCurrent,
 * for reads as well as writes. With none current, the calls tried here throw a logic_error with
 * one fixed message.
 */
#include "engine/input/Input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

class InputFacadeTest : public testing::Test {
protected:
    // The current state points at a member of this fixture, so it is cleared before the fixture is
    // destroyed.
    void TearDown() override { InputState::SetCurrent(nullptr); }
    InputState state;
};

TEST_F(InputFacadeTest, ThrowsWithoutACurrentState) {
    const auto noWorld =
        ThrowsMessage<std::logic_error>(StrEq("no input state: no world is current"));
    EXPECT_THAT([] { Input::GetKeyDown(KeyCode::Space); }, noWorld);
    EXPECT_THAT([] { Input::touchCount(); }, noWorld);
    EXPECT_THAT([] { Input::mousePosition(); }, noWorld);
    EXPECT_THAT([] { Input::GetAxis("Mouse X"); }, noWorld);
    EXPECT_THAT([] { Input::SetCursorLockState(CursorLockMode::Locked); }, noWorld);
}

TEST_F(InputFacadeTest, ReadsAndWritesTheCurrentState) {
    InputState::SetCurrent(&state);
    // Events go into the state itself, and the facade sees them after BeginFrame.
    state.InjectKey(KeyCode::Space, true);
    state.InjectTouchDown(3, {10, 20});
    state.BeginFrame(0.02f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey("space"));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // The finger drives the mouse here because touch emulation is on by default.
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));

    Input::SetSimulateMouseWithTouches(false);
    Input::SetCursorLockState(CursorLockMode::Locked);
    Input::SetCursorVisible(false);
    EXPECT_FALSE(state.simulateMouseWithTouches);
    EXPECT_EQ(state.cursorLockState, CursorLockMode::Locked);
    EXPECT_FALSE(Input::cursorVisible());
}

} // namespace
} // namespace engine
