#pragma once
// Sets the global time scale each frame and scales the fixed step with it,
// so slow motion keeps the number of physics steps per real second.

#include "engine/runtime/Behaviour.h"

namespace toolkit {

class WorldTimeController : public engine::Behaviour {
    ENGINE_COMPONENT(WorldTimeController, engine::Behaviour)
public:
    static constexpr float kMinFixedDeltaTime = 0.004f; // s
    static constexpr float kMaxFixedDeltaTime = 0.1f;   // s

    float TimeScale() const { return timeScale; }
    // Stores the value clamped to [0, 1]; it applies from the next frame.
    void SetTimeScale(float value);

    void Update() override;

private:
    float timeScale = 1.0f;              // stored; a stored value is applied unclamped
    float initialFixedDeltaTime = 0.02f; // s at time scale 1; not stored
};

} // namespace toolkit
