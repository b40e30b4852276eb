/*
 * Setters and queries go through a pointer to the state shared with the tween system; it is null
 * in a default handle, and setters return the handle so that calls chain.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenSystem.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (state_) {
        state_->ease = ease;
    }
    return *this;
}

Tween& Tween::SetUnscaled() {
    if (state_) {
        state_->unscaled = true;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) {
        state_->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!isActive()) {
        return;
    }
    // Cleared before apply and the callback run, so a nested Kill from either returns at once.
    state_->active = false;
    const Component* target = state_->target.get();
    if (!complete || !target || target->IsDestroyRequested()) {
        return;
    }
    state_->elapsed = state_->duration;
    state_->apply(1.0f);
    // Moved to a local, so the running function survives if it sets a new callback on this tween.
    if (auto callback = std::move(state_->onComplete)) {
        callback();
    }
}

bool Tween::isActive() const {
    return state_ && state_->active;
}
float Tween::duration() const {
    return state_ ? state_->duration : 0.0f;
}
float Tween::elapsed() const {
    return state_ ? state_->elapsed : 0.0f;
}
Ease Tween::ease() const {
    return state_ ? state_->ease : Ease::OutQuad;
}

} // namespace engine
