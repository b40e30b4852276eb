/*
 * Keeps a unit's health in range by routing damage that comes with hit details through the
 * clamping setter.
 */
#include "sandbox/attack/Unit.h"

#include <stdexcept>
#include <string>

#include "engine/core/math/Mathf.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& Unit::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<Unit, Component>(
        "Code.Source.Lessons.Unit", [](engine::TypeBuilder<Unit>& t) {
            // The field entry names the raw member, while the Health property writes through
            // SetHealth and its clamp. Unit's constructor is protected, so the factory is null and
            // objects are made from derived types.
            t.Field("_health", &Unit::_health)
                .Property("Health", &Unit::Health, &Unit::SetHealth)
                .Property("IsAlive", &Unit::IsAlive)
                .Factory(nullptr);
        });
    return type;
}

void Unit::SetHealth(float health) {
    _health = engine::Mathf::Clamp(health, 0.0f, kMaxHealth);
}

void Unit::ApplyDamage(float damage, const engine::Ray&, const engine::RaycastHit&) {
    if (damage < 0.0f) {
        throw std::out_of_range("damage must be >= 0, got " + std::to_string(damage));
    }
    // With 100 health, 30 damage leaves 70, while 250 gives -150, which is clamped to 0 and makes
    // IsAlive false.
    SetHealth(_health - damage);
}

// OverlapAttackLesson and ScreenPointToRayAttack call this overload, so their hits cost a lesson
// unit no health.
void Unit::ApplyDamage(float) {}

} // namespace sandbox::Code::Source::Lessons
