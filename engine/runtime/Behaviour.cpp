/*
 * Ties sequences to the component that runs them. StartSequence hands a sequence to the current
 * World's scheduler and keeps its shared state until it is forgotten or stopped; Invoke wraps a
 * delayed call in a small coroutine that takes the same path.
 */
#include "engine/runtime/Behaviour.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Both parameters are taken by value, so the coroutine frame owns the callable across the wait.
Sequence InvokeAfter(std::function<void()> call, float delaySeconds) {
    co_await WaitSeconds{delaySeconds};
    call();
}
} // namespace

const TypeInfo& Behaviour::StaticType() {
    static const TypeInfo& type = DefineComponent<Behaviour, Component>(
        "Behaviour", [](TypeBuilder<Behaviour>& t) { t.Factory(nullptr); });
    return type;
}

void Behaviour::StartSequence(Sequence sequence) {
    if (IsDestroyRequested() || !sceneObject().activeInHierarchy()) {
        throw std::logic_error("cannot start a sequence on \"" + name() +
                               "\": the object is inactive or being destroyed");
    }
    auto state = World::Current().scheduler().Start(*this, std::move(sequence));
    // Start may already have run the sequence to its end; only an unfinished one is kept.
    if (!state->finished) {
        sequences_.push_back(std::move(state));
    }
}

void Behaviour::StopAllSequences() {
    std::vector<std::shared_ptr<SequenceState>> running;
    // Emptying the member first keeps the loop valid if stopping a sequence leads back to Forget,
    // which erases from sequences_.
    running.swap(sequences_);
    Scheduler* scheduler = Scheduler::Current();
    for (const auto& state : running) {
        if (scheduler) {
            scheduler->Stop(*state);
        }
    }
}

void Behaviour::Invoke(std::function<void()> call, float delaySeconds) {
    StartSequence(InvokeAfter(std::move(call), delaySeconds));
}

std::size_t Behaviour::runningSequences() const {
    return static_cast<std::size_t>(std::count_if(
        sequences_.begin(), sequences_.end(), [](const auto& state) { return !state->finished; }));
}

void Behaviour::Forget(const SequenceState& state) {
    std::erase_if(sequences_, [&](const auto& owned) { return owned.get() == &state; });
}

} // namespace engine
