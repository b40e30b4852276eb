/*
 * Pushes the stored scale into the engine's global time on every Update, overwriting whatever else
 * was set there since the last one.
 */
#include "toolkit/object/WorldTimeController.h"

#include <algorithm>

#include "engine/runtime/Time.h"

namespace toolkit {

const engine::TypeInfo& WorldTimeController::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<WorldTimeController, Behaviour>(
        "WorldTimeController", [](engine::TypeBuilder<WorldTimeController>& t) {
            t.Field("timeScale", &WorldTimeController::timeScale)
                .Property("TimeScale", &WorldTimeController::TimeScale,
                          &WorldTimeController::SetTimeScale);
        });
    return type;
}

void WorldTimeController::SetTimeScale(float value) {
    timeScale = std::clamp(value, 0.0f, 1.0f);
}

void WorldTimeController::Update() {
    engine::Time::SetTimeScale(timeScale);
    // A scale of 0.5 gives a step of 0.01. Below 0.2 the lower bound takes over, so even at scale
    // 0 the step stays at 0.004 instead of reaching zero.
    engine::Time::SetFixedDeltaTime(
        std::clamp(initialFixedDeltaTime * timeScale, kMinFixedDeltaTime, kMaxFixedDeltaTime));
}

} // namespace toolkit
