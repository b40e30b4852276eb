#pragma once
// A handle to one running tween: a property of a component driven from its
// value at the start to a target over a duration of scaled game time (or of
// real time, for the interface, which keeps moving while the world is paused). The
// handle stays valid after the tween ends (its calls then do nothing).

#include <functional>
#include <memory>

#include "engine/anim/Ease.h"

namespace engine {

namespace detail {
struct TweenState;
}

class Tween {
public:
    Tween() = default;

    // Chooses the easing curve (out-quad by default).
    Tween& SetEase(Ease ease);
    // Called once when the tween reaches its target; never when it is killed
    // or its target goes away.
    Tween& OnComplete(std::function<void()> callback);
    // Runs on real (unscaled) time instead of game time.
    Tween& SetUnscaled();
    // Stops the tween where it is; with `complete`, it first jumps to the
    // target and runs the completion callback.
    void Kill(bool complete = false);

    bool isActive() const;
    float duration() const; // seconds
    float elapsed() const;  // seconds since the start, on its clock
    Ease ease() const;

private:
    friend class TweenSystem;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TweenState> state_;
};

} // namespace engine
