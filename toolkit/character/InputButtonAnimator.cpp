/*
 * Start caches the animator, and Update passes the hub's pressed state on to it.
 */
#include "toolkit/character/InputButtonAnimator.h"

#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& InputButtonAnimator::StaticType() {
    using C = InputButtonAnimator;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "InputButtonAnimator", [](engine::TypeBuilder<C>& t) {
            t.Field("hub", &C::hub).Property("animator", &C::animator);
        });
    return type;
}

void InputButtonAnimator::Start() {
    animator_ = GetComponent<engine::Animator>();
}

void InputButtonAnimator::Update() {
    // The hub can point Input at another device's object at any step, so it is read afresh here.
    // If anything is missing, the animator keeps its last value.
    if (animator_ && hub && hub->Input) {
        animator_->SetBool("IsPressed", hub->Input->isPressed());
    }
}

} // namespace toolkit
