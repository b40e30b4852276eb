/*
 * Starts one scale tween and hands `done` over to it as the completion callback.
 */
#include "sandbox/world/ShrinkAway.h"

#include "engine/anim/Tweens.h"

namespace sandbox {

void ShrinkAway(engine::Transform& target, float seconds, std::function<void()> done) {
    engine::Tweens::Scale(target, engine::Vector3::zero(), seconds)
        .SetEase(engine::Ease::InSine)
        .OnComplete(std::move(done));
}

} // namespace sandbox
