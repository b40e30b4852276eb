#pragma once
// Shows a pressed button: each frame the animator's bool "IsPressed" follows the pressed state of
// the hub's selected input.

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/character/InputHubController.h"

namespace toolkit {

class InputButtonAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(InputButtonAnimator, engine::Behaviour)
public:
    engine::Ref<InputHubController> hub;

    // The animation controller on the same object, found at first run.
    engine::Ref<engine::Animator> animator() const { return animator_; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> animator_;
};

} // namespace toolkit
