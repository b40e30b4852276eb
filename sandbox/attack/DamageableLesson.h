#pragma once
// A practice target that logs the damage it takes.

#include "engine/scene/Component.h"
#include "sandbox/attack/LessonTypes.h"

namespace sandbox::Code::Source::Lessons {

class DamageableLesson : public engine::Component, public IDamageable {
    ENGINE_COMPONENT(DamageableLesson, engine::Component)
public:
    // Not supported: throws std::logic_error.
    void ApplyDamage(float damage, const engine::Ray& direction,
                     const engine::RaycastHit& position) override;
    // Logs "Damage {damage} is applied!".
    void ApplyDamage(float damage) override;
};

} // namespace sandbox::Code::Source::Lessons
