#pragma once
// Evaluates every enabled animator once per frame after Update and the tweens,
// in the order they were enabled.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

class Animator;

class AnimatorSystem final : public WorldSystem {
public:
    explicit AnimatorSystem(World&) {}
    int order() const override { return 110; }

    static AnimatorSystem& Current();
    void Add(Animator& animator);
    void Remove(Animator& animator);

    void AfterUpdate(World& world) override;

private:
    std::vector<Ref<Animator>> animators_;
};

} // namespace engine
