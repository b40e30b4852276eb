#pragma once
// Keeps the mouse cursor locked and hidden: while enabled it re-applies the lock every
// refreshRate seconds, so a lock the platform dropped comes back. (With the confined mode as
// lockMode, a cursor found locked would be freed instead.)

#include "engine/input/Cursor.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class CursorModeInput : public engine::Behaviour {
    ENGINE_COMPONENT(CursorModeInput, engine::Behaviour)
public:
    static constexpr engine::CursorLockMode lockMode = engine::CursorLockMode::Locked;
    static constexpr float refreshRate = 0.3f; // seconds between re-applications

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence KeepLocked();
    static void Apply();
};

} // namespace toolkit
