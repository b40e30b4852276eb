#pragma once
// The time controls beside the spawn menu: pause, slow motion and a single
// step while paused. Pausing sets the world's time scale to 0: physics, timed
// sequences and tweens on game time stop, while the interface (on real time)
// and the camera keep working. Slow motion plays at `slowTimeScale` with the
// fixed step shortened by the same factor, so bodies still move every frame
// and motion stays smooth; sounds follow the time scale's pitch.

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Button.h"

namespace sandbox {

class UITimeControls : public engine::Behaviour {
    ENGINE_COMPONENT(UITimeControls, engine::Behaviour)
public:
    float slowTimeScale = 0.25f;            // game seconds per real second in slow motion
    engine::Ref<engine::Button> stepButton; // works only while paused

    void SetPaused(bool paused);
    void SetSlowMotion(bool slow);
    // Runs exactly one fixed step in the next frame; nothing unless paused.
    void StepOnce();
    bool isPaused() const { return paused_; }
    bool isSlowMotion() const { return slowMotion_; }

    void Awake() override;

private:
    void Apply();

    bool paused_ = false;
    bool slowMotion_ = false;
    float normalFixedDeltaTime_ = 0.02f; // the scene's step, taken in Awake
};

} // namespace sandbox
