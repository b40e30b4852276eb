#pragma once
// Health between 0 and a maximum, announced through scene events. Every
// write raises its events first and stores last, so listeners read the old
// value. An object is dead while its health is 0.

#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"

namespace toolkit {

class ObjectHealthController : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectHealthController, engine::Behaviour)
public:
    // Raised with (old value, new value).
    class HealthEvent : public engine::SceneEvent<float, float> {};

    float health = 100.0f;    // within [0, maxHealth] once written through Health
    float maxHealth = 100.0f; // never below 0 once written through MaxHealth
    HealthEvent OnHealthChanged;
    engine::SceneEvent<> OnHealthIncreased;
    engine::SceneEvent<> OnHealthDecreased;
    engine::SceneEvent<> OnDeath;
    engine::SceneEvent<> OnResurrect;
    HealthEvent OnMaxHealthChanged;

    float Health() const { return health; }
    // Clamps to [0, maxHealth]; an unchanged value raises nothing.
    void SetHealth(float value);
    float MaxHealth() const { return maxHealth; }
    // Values <= 0 become 0; then the health is clamped to the new maximum.
    void SetMaxHealth(float value);
    // health / maxHealth, and 0 while maxHealth <= 0.
    float NormalizedHealth() const;
    void SetFullHealth();
};

} // namespace toolkit
