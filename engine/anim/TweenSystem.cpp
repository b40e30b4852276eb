/*
 * Start appends a shared state to one list; Advance walks the list and passes active states to
 * Step, which moves the clock and feeds eased progress to the apply function. Ending a tween only
 * clears its active flag. The entry is dropped at the end of the next Advance, so indexes hold
 * while callbacks start or kill tweens.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/World.h"

namespace engine {

TweenSystem& TweenSystem::Current() {
    return World::Current().GetOrAddSystem<TweenSystem>();
}

Tween TweenSystem::Start(Component& target, const void* property, float duration,
                         std::function<void(float progress)> apply) {
    // The negated comparison refuses NaN too; zero passes and finishes on the first step.
    if (!(duration >= 0.0f) || duration == Mathf::Infinity) {
        throw std::invalid_argument("duration must be a finite number >= 0 seconds");
    }
    const Ref<Component> ref(&target);
    for (const auto& running : tweens_) {
        if (running->active && running->property == property && running->target == ref) {
            // The replaced tween stays where it was, and its completion callback is not run.
            running->active = false;
        }
    }
    auto state = std::make_shared<detail::TweenState>();
    state->target = ref;
    state->property = property;
    state->duration = duration;
    state->apply = std::move(apply);
    tweens_.push_back(state);
    return Tween(state);
}

void TweenSystem::Advance(float deltaSeconds, float unscaledSeconds) {
    // Tweens started by a completion callback begin with the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held by value: a callback may start tweens, which grows the list.
        const std::shared_ptr<detail::TweenState> state = tweens_[i];
        if (state->active) {
            Step(*state, state->unscaled ? unscaledSeconds : deltaSeconds);
        }
    }
    std::erase_if(tweens_, [](const auto& state) { return !state->active; });
}

void TweenSystem::Step(detail::TweenState& state, float deltaSeconds) {
    const Component* target = state.target.get();
    if (!target || target->IsDestroyRequested()) {
        state.active = false;
        return;
    }
    // With duration 0.5, elapsed 0.4 and a step of 0.2, elapsed is held at 0.5 and t is 1. A zero
    // duration is done at once, which avoids dividing 0 by 0.
    state.elapsed = std::min(state.elapsed + deltaSeconds, state.duration);
    const bool done = state.elapsed >= state.duration;
    const float t = done ? 1.0f : state.elapsed / state.duration;
    state.apply(EaseProgress(state.ease, t));
    // apply may itself have killed or replaced this tween; completion must not run then.
    if (done && state.active) {
        state.active = false;
        if (auto callback = std::move(state.onComplete)) {
            callback();
        }
    }
}

int TweenSystem::KillAll(const Component& target) {
    int killed = 0;
    for (const auto& state : tweens_) {
        if (state->active && state->target.raw() == &target) {
            state->active = false;
            ++killed;
        }
    }
    return killed;
}

std::size_t TweenSystem::activeCount() const {
    // Ended tweens stay listed until the next Advance, so the list's size could be too high.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const auto& state) { return state->active; }));
}

void TweenSystem::AfterUpdate(World& world) {
    Advance(world.time().deltaTime, world.time().unscaledDeltaTime);
}

} // namespace engine
