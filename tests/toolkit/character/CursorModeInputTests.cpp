/*
 * Checks that an enabled component locks and hides the cursor at once, restores that state
 * periodically, and leaves the cursor alone while disabled.
 */
#include "toolkit/character/CursorModeInput.h"

#include "engine/input/Input.h"
#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using CursorModeInputTest = testing::CharacterFixture;

TEST_F(CursorModeInputTest, KeepsTheCursorLockedAndHiddenWhileEnabled) {
    world.MakeCurrent();
    auto& cursor = world.scene().CreateObject("Cursor").AddComponent<CursorModeInput>();
    EXPECT_EQ(engine::Input::cursorLockState(), engine::CursorLockMode::Locked);
    EXPECT_FALSE(engine::Input::cursorVisible());
    // The platform lets the cursor go: it is locked again within 0.3 seconds (15 frames).
    engine::Input::SetCursorLockState(engine::CursorLockMode::None);
    engine::Input::SetCursorVisible(true);
    // With 15 frames to 0.3 seconds a frame lasts 0.02 seconds, so 16 frames reach 0.32 seconds,
    // just past one period.
    Frame(16);
    EXPECT_EQ(engine::Input::cursorLockState(), engine::CursorLockMode::Locked);
    EXPECT_FALSE(engine::Input::cursorVisible());
    cursor.SetEnabled(false);
    engine::Input::SetCursorLockState(engine::CursorLockMode::None);
    // Thirty frames cover two periods, so a timer still running while disabled would show up here.
    Frame(30);
    EXPECT_EQ(engine::Input::cursorLockState(), engine::CursorLockMode::None) << "disabled";
    cursor.SetEnabled(true);
    // No frame has run since enabling, so the lock comes from enabling itself and not from the
    // periodic check.
    EXPECT_EQ(engine::Input::cursorLockState(), engine::CursorLockMode::Locked);
}

} // namespace
} // namespace toolkit
