#pragma once
// Runs the world's tweens once per frame after Update (frame step 3), in the
// order they were started, on scaled time (real time for unscaled ones). A tween whose target
// component is gone or being destroyed ends silently; starting a tween of a property that is
// already tweened on the same target replaces the running one, so a panel closed and reopened
// quickly never keeps a stale half-way animation.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"
#include "engine/runtime/WorldSystem.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
struct TweenState {
    Ref<Component> target;
    const void* property = nullptr; // identifies the tweened property of the target
    float duration = 0.0f;          // seconds
    float elapsed = 0.0f;           // seconds on its clock
    bool unscaled = false;          // real time instead of scaled time
    Ease ease = Ease::OutQuad;
    std::function<void(float progress)> apply; // progress 0 = start value, 1 = target
    std::function<void()> onComplete;
    bool active = true;
};
} // namespace detail

class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World&) {}
    int order() const override { return 100; }

    // The current world's tween system.
    static TweenSystem& Current();

    // Starts driving `property` of `target` through `apply` over `duration`
    // seconds (>= 0), replacing a running tween of the same property.
    Tween Start(Component& target, const void* property, float duration,
                std::function<void(float progress)> apply);
    // Advances every tween by `deltaSeconds` of scaled time, the unscaled ones
    // by `unscaledSeconds` of real time.
    void Advance(float deltaSeconds, float unscaledSeconds);
    void Advance(float deltaSeconds) { Advance(deltaSeconds, deltaSeconds); }
    // Ends every tween of `target` silently; returns how many were running.
    int KillAll(const Component& target);
    std::size_t activeCount() const;

    void AfterUpdate(World& world) override;

private:
    static void Step(detail::TweenState& state, float deltaSeconds);

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

} // namespace engine
