/*
 * Keeps a smoothed frame time in static members and derives the rate and milliseconds from it on
 * each Update. Listeners are notified even when the label is switched off.
 */
#include "sandbox/utils/FpsCounter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"

namespace sandbox::Utils {

engine::StaticEvent<float> FpsCounter::FpsUpdated;
float FpsCounter::deltaTime = 0.0f;
float FpsCounter::fps_ = 0.0f;
float FpsCounter::millisecondsPerFrame_ = 0.0f;

const engine::TypeInfo& FpsCounter::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<FpsCounter, Behaviour>(
        "Utils.FpsCounter",
        [](engine::TypeBuilder<FpsCounter>& t) { t.Field("IsActive", &FpsCounter::IsActive); });
    return type;
}

float FpsCounter::Fps() {
    return fps_;
}
float FpsCounter::MillisecondsPerFrame() {
    return millisecondsPerFrame_;
}

std::string FpsCounter::FpsText(float fps) {
    if (!std::isfinite(fps)) {
        return "0";
    }
    // Truncated toward zero; rates beyond the integer range read as its limit.
    const double limit = static_cast<double>(std::numeric_limits<int>::max());
    // Clamped as a double, which holds the int limits exactly; casting a value outside the int
    // range would be undefined.
    return std::to_string(static_cast<int>(std::clamp(static_cast<double>(fps), -limit, limit)));
}

void FpsCounter::ResetSmoothing() {
    deltaTime = 0.0f;
    fps_ = 0.0f;
    millisecondsPerFrame_ = 0.0f;
}

void FpsCounter::Update() {
    // Moves a tenth of the way to the latest frame time. Starting from 0 with steady 0.02 s frames
    // it gives 0.002, then 0.0038, so the rate reads 500, then about 263, and settles towards 50.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    millisecondsPerFrame_ = deltaTime * 1000.0f;
    fps_ = 1.0f / deltaTime;
    FpsUpdated.Invoke(fps_);
    if (engine::Input::GetKeyDown(engine::KeyCode::F12)) {
        IsActive = !IsActive;
    }
}

void FpsCounter::OnGUI() {
    if (IsActive) {
        engine::GUI::Label(engine::Rect(60, 60, 200, 200), FpsText(fps_), Style);
    }
}

} // namespace sandbox::Utils
