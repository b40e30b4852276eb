/*
 * Keeps the list of animators and drives their evaluation with the world's frame time. Add and
 * Remove edit the list, and AfterUpdate walks a copy of it.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Current() {
    return World::Current().GetOrAddSystem<AnimatorSystem>();
}

void AnimatorSystem::Add(Animator& animator) {
    const Ref<Animator> ref(&animator);
    if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) {
        animators_.push_back(ref);
    }
}

void AnimatorSystem::Remove(Animator& animator) {
    const Ref<Animator> ref(&animator);
    // Entries whose reference has become null go out in the same pass.
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return a == ref || !a; });
}

void AnimatorSystem::AfterUpdate(World& world) {
    // The copy lets an evaluation add or remove animators without invalidating this loop.
    const std::vector<Ref<Animator>> animators = animators_;
    for (const Ref<Animator>& ref : animators) {
        if (Animator* animator = ref.get(); animator && animator->isActiveAndEnabled()) {
            Scene::Call(*animator, "Animator evaluation",
                        [&] { animator->Evaluate(world.time().deltaTime); });
        }
    }
}

} // namespace engine
