/*
 * Turns two independent flags, paused and slow motion, into the engine's time scale and fixed
 * step. The setters store a flag and call Apply, which derives everything afresh, so their order
 * does not matter. Awake must run first to record the normal step.
 */
#include "sandbox/interface/UITimeControls.h"

#include <stdexcept>

#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace sandbox {

const engine::TypeInfo& UITimeControls::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<UITimeControls, Behaviour>(
        "UITimeControls", [](engine::TypeBuilder<UITimeControls>& t) {
            t.Field("slowTimeScale", &UITimeControls::slowTimeScale)
                .Field("stepButton", &UITimeControls::stepButton)
                .Property("isPaused", &UITimeControls::isPaused)
                .Property("isSlowMotion", &UITimeControls::isSlowMotion)
                .Method("SetPaused", &UITimeControls::SetPaused)
                .Method("SetSlowMotion", &UITimeControls::SetSlowMotion)
                .Method("StepOnce", &UITimeControls::StepOnce);
        });
    return type;
}

void UITimeControls::SetPaused(bool paused) {
    paused_ = paused;
    Apply();
}

void UITimeControls::SetSlowMotion(bool slow) {
    // Written as a negated range test so that NaN is rejected too. It runs before the flag
    // changes, and also when slow motion is being switched off.
    if (!(slowTimeScale > 0.0f && slowTimeScale <= 1.0f)) {
        throw std::out_of_range("slowTimeScale must be in (0, 1]");
    }
    slowMotion_ = slow;
    Apply();
}

void UITimeControls::StepOnce() {
    if (paused_) {
        engine::World::Current().time().singleStep = true;
    }
}

void UITimeControls::Awake() {
    normalFixedDeltaTime_ = engine::Time::fixedDeltaTime();
    if (stepButton) {
        stepButton->interactable = false;
    }
}

void UITimeControls::Apply() {
    const float scale = slowMotion_ ? slowTimeScale : 1.0f;
    // Scaled from the recorded step, not the current one, so repeated calls do not compound: 0.02
    // * 0.25 gives 0.005 each time.
    engine::Time::SetFixedDeltaTime(normalFixedDeltaTime_ * scale);
    engine::Time::SetTimeScale(paused_ ? 0.0f : scale);
    if (stepButton) {
        stepButton->interactable = paused_;
        stepButton->RefreshState();
    }
}

} // namespace sandbox
