/*
 * Runs a list of timed sections as a coroutine. StartTimer launches Countdown, which counts timer_
 * down for each section, raises the section's event and ends in ResetTimer. ResetTimer may also be
 * called from a section's listener while Countdown is still executing, so both change passes_, and
 * Countdown compares it to learn that it has been replaced.
 */
#include "toolkit/object/ObjectTimerController.h"

#include <algorithm>

#include "engine/runtime/Time.h"

namespace toolkit {

const engine::TypeInfo& ObjectTimerController::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectTimerController, Behaviour>(
        "ObjectTimerController", [](engine::TypeBuilder<ObjectTimerController>& t) {
            t.Field("PlayOnAwake", &ObjectTimerController::PlayOnAwake)
                .Field("OnReset", &ObjectTimerController::OnReset)
                .Field("Sequence", &ObjectTimerController::Sequence)
                .Property("Timer", &ObjectTimerController::Timer)
                .Property("CurrentSection", &ObjectTimerController::CurrentSection)
                .Property("NormalizedTime", &ObjectTimerController::NormalizedTime)
                .Method("StartTimer", &ObjectTimerController::StartTimer)
                .Method("ResetTimer", &ObjectTimerController::ResetTimer);
        });
    return type;
}

float ObjectTimerController::NormalizedTime() const {
    if (currentSection_ < 0 || currentSection_ >= static_cast<int>(Sequence.size())) {
        return 0.0f;
    }
    const float time = Sequence[static_cast<std::size_t>(currentSection_)].Time;
    // The timer runs downwards: with a Time of 4 and 1 second left the result is 0.25.
    return time > 0.0f ? timer_ / time : 0.0f;
}

void ObjectTimerController::StartTimer() {
    if (running_) {
        return;
    }
    // Set before the sequence starts, so an event raised during that call already finds the timer
    // running.
    running_ = true;
    StartSequence(Countdown());
}

void ObjectTimerController::ResetTimer() {
    StopAllSequences();
    ++passes_;
    timer_ = 0.0f;
    currentSection_ = 0;
    // Cleared before OnReset, so that a listener can call StartTimer and be heard.
    running_ = false;
    OnReset.Invoke();
}

void ObjectTimerController::Awake() {
    if (PlayOnAwake) {
        StartTimer();
    }
}

engine::Sequence ObjectTimerController::Countdown() {
    // A listener may reset (and restart) the timer; this pass then stops touching it.
    const int pass = ++passes_;
    bool waited = false;
    for (currentSection_ = 0; currentSection_ < static_cast<int>(Sequence.size());
         ++currentSection_) {
        const float time = Sequence[static_cast<std::size_t>(currentSection_)].Time;
        timer_ = time;
        while (timer_ > 0.0f) {
            co_await engine::NextFrame{};
            waited = true;
            // With 0.05 left and a step of 0.1 the timer stops at 0; the excess is not taken off
            // the next section.
            timer_ = std::clamp(timer_ - engine::Time::deltaTime(), 0.0f, time);
        }
        Sequence[static_cast<std::size_t>(currentSection_)].OnTimeElapsed.Invoke();
        // If this is pass 1 and the listener resets, passes_ is 2 and the loop must end here,
        // before it advances a currentSection_ that is no longer its own.
        if (pass != passes_) {
            co_return;
        }
    }
    if (!waited) {
        co_await engine::NextFrame{};
    }
    ResetTimer();
}

} // namespace toolkit
