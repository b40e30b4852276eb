#pragma once
// Base of the interchangeable weapon behaviours: one operation fires them.

#include "engine/runtime/Behaviour.h"

namespace sandbox::Code::Source::Lessons {

class AttackBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(AttackBehaviour, engine::Behaviour)
public:
    virtual void PerformAttack() = 0;
};

} // namespace sandbox::Code::Source::Lessons
