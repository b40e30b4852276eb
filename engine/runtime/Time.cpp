/*
 * Answers time queries from the TimeState of the current world, so each call needs one:
 * World::Current throws std::logic_error otherwise. Setters check their value before storing it,
 * and a refused value leaves the state unchanged.
 */
#include "engine/runtime/Time.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/runtime/World.h"

namespace engine {

namespace {
TimeState& State() {
    return World::Current().time();
}

void RequirePositive(float value, const char* name) {
    // The negated comparison also refuses NaN, for which every ordering test is false.
    if (!(value > 0.0f) || value == std::numeric_limits<float>::infinity()) {
        throw std::invalid_argument(std::string(name) + " must be a positive finite number");
    }
}
} // namespace

float Time::deltaTime() {
    const TimeState& s = State();
    // In a 0.05 s frame, Update reads 0.05 while FixedUpdate reads 0.02 with the default step.
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::time() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::unscaledTime() {
    return State().unscaledTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    RequirePositive(seconds, "fixedDeltaTime");
    State().fixedDeltaTime = seconds;
}
float Time::fixedTime() {
    return State().fixedTime;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Zero is allowed and pauses scaled time. NaN fails the first test.
    if (!(scale >= 0.0f) || scale > 100.0f) {
        throw std::invalid_argument("timeScale must be in [0, 100]");
    }
    State().timeScale = scale;
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    RequirePositive(seconds, "maximumDeltaTime");
    State().maximumDeltaTime = seconds;
}
double Time::realtimeSinceStartup() {
    return State().realtimeSinceStartup;
}
int Time::frameCount() {
    return State().frameCount;
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}

} // namespace engine
