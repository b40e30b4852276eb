#pragma once
// A lesson unit with health that shots wear down; kept apart from the
// sandbox's character Unit by its namespace.

#include "engine/scene/Component.h"
#include "sandbox/attack/LessonTypes.h"

namespace sandbox::Code::Source::Lessons {

class Unit : public engine::Component, public IDamageable {
    ENGINE_COMPONENT(Unit, engine::Component)
public:
    static constexpr float kMaxHealth = 2147483648.0f; // 2^31

    float Health() const { return _health; }
    // Clamped to [0, kMaxHealth].
    void SetHealth(float health);
    bool IsAlive() const { return _health > 0.0f; }

    // Throws std::out_of_range naming "damage" when it is negative.
    void ApplyDamage(float damage, const engine::Ray& direction,
                     const engine::RaycastHit& position) override;
    // Damage without hit details leaves lesson units untouched.
    void ApplyDamage(float damage) override;

protected:
    Unit() = default;

private:
    float _health = 100.0f;
};

} // namespace sandbox::Code::Source::Lessons
