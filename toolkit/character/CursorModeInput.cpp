/*
 * OnEnable starts a sequence that calls Apply at once and then after every wait, and OnDisable
 * stops it. Stopping does not restore the cursor: it stays as the last Apply left it.
 */
#include "toolkit/character/CursorModeInput.h"

#include "engine/scene/SceneObject.h"

#include "engine/input/Input.h"

namespace toolkit {

const engine::TypeInfo& CursorModeInput::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<CursorModeInput, engine::Behaviour>("CursorModeInput", {});
    return type;
}

void CursorModeInput::OnEnable() {
    StartSequence(KeepLocked());
}

void CursorModeInput::OnDisable() {
    StopAllSequences();
}

engine::Sequence CursorModeInput::KeepLocked() {
    while (true) {
        Apply();
        co_await engine::WaitSeconds{refreshRate};
    }
}

void CursorModeInput::Apply() {
    // While lockMode is Locked the test below fails, so each call sets Locked and hides the
    // cursor.
    engine::CursorLockMode mode = lockMode;
    if (engine::Input::cursorLockState() == engine::CursorLockMode::Locked &&
        lockMode == engine::CursorLockMode::Confined) {
        mode = engine::CursorLockMode::None;
    }
    engine::Input::SetCursorLockState(mode);
    engine::Input::SetCursorVisible(mode != engine::CursorLockMode::Locked);
}

} // namespace toolkit
