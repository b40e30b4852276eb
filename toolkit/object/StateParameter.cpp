/*
 * Writes one named parameter into the given animator, while the base version writes nothing.
 */
#include "toolkit/object/StateParameter.h"

#include <algorithm>

namespace toolkit {

void StateParameter::Evaluate(engine::Animator&) const {}

void FloatParameter::Evaluate(engine::Animator& animator) const {
    const float present = animator.GetFloat(name);
    // From 0 towards a Value of 10 with Lerp 0.5, successive calls write 5, 7.5 and 8.75.
    animator.SetFloat(name, present + (Value - present) * std::clamp(Lerp, 0.0f, 1.0f));
}

void BoolParameter::Evaluate(engine::Animator& animator) const {
    animator.SetBool(name, Value);
}

void IntParameter::Evaluate(engine::Animator& animator) const {
    animator.SetInteger(name, Value);
}

} // namespace toolkit
