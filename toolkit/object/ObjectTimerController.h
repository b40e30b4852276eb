#pragma once
// Counts down a sequence of timed sections (scaled game time, once per frame)
// and raises each section's OnTimeElapsed at its end; sections of zero or
// negative length fire at once, one after another. After the last section the
// timer resets itself (OnReset) and is idle again.
//
// A private running flag, set by StartTimer and cleared by ResetTimer, makes
// StartTimer ignored while the countdown runs, also from the events of its own
// sections. A pass that never waited (all sections <= 0, or none) waits one
// frame before its reset, so an OnReset -> StartTimer binding repeats once per
// frame instead of recursing.

#include <string>
#include <tuple>
#include <vector>

#include "engine/reflect/RecordCodec.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"

namespace toolkit {

class ObjectTimerController : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectTimerController, engine::Behaviour)
public:
    struct SequenceSection {
        std::string name;  // a label
        float Time = 1.0f; // seconds
        engine::SceneEvent<> OnTimeElapsed;
        static auto Members() {
            return std::tuple(
                engine::RecordMember("name", &SequenceSection::name),
                engine::RecordMember("Time", &SequenceSection::Time),
                engine::RecordMember("OnTimeElapsed", &SequenceSection::OnTimeElapsed));
        }
    };

    bool PlayOnAwake = false;
    engine::SceneEvent<> OnReset; // raised by every reset, the automatic one included
    std::vector<SequenceSection> Sequence;

    float Timer() const { return timer_; } // seconds left in the current section
    int CurrentSection() const { return currentSection_; }
    // Timer / Time of the current section, from 1 down to 0; 0 without a valid section of Time > 0.
    float NormalizedTime() const;

    void StartTimer();
    // Stops the countdown, zeroes Timer and CurrentSection, raises OnReset.
    void ResetTimer();

    void Awake() override;

private:
    engine::Sequence Countdown();

    float timer_ = 0.0f;
    int currentSection_ = 0;
    bool running_ = false;
    int passes_ = 0; // countdowns started or ended by a reset; tells a stale pass it is over
};

} // namespace toolkit

namespace engine {
template <>
struct JsonCodec<toolkit::ObjectTimerController::SequenceSection>
    : RecordCodec<toolkit::ObjectTimerController::SequenceSection> {};
} // namespace engine
