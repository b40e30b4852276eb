/*
 * Both setters refuse NaN, limit the value, return early when nothing changes, raise events and
 * then store. SetMaxHealth and SetFullHealth change the health through SetHealth, so its limits
 * and events apply to them too.
 */
#include "toolkit/object/ObjectHealthController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace toolkit {

const engine::TypeInfo& ObjectHealthController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectHealthController, Behaviour>(
            "ObjectHealthController", [](engine::TypeBuilder<ObjectHealthController>& t) {
                // The lower-case fields are bound straight to the members, without limits or
                // events; the properties below go through the setters.
                t.Field("health", &ObjectHealthController::health)
                    .Field("maxHealth", &ObjectHealthController::maxHealth)
                    .Field("OnHealthChanged", &ObjectHealthController::OnHealthChanged)
                    .Field("OnHealthIncreased", &ObjectHealthController::OnHealthIncreased)
                    .Field("OnHealthDecreased", &ObjectHealthController::OnHealthDecreased)
                    .Field("OnDeath", &ObjectHealthController::OnDeath)
                    .Field("OnResurrect", &ObjectHealthController::OnResurrect)
                    .Field("OnMaxHealthChanged", &ObjectHealthController::OnMaxHealthChanged)
                    .Property("Health", &ObjectHealthController::Health,
                              &ObjectHealthController::SetHealth)
                    .Property("MaxHealth", &ObjectHealthController::MaxHealth,
                              &ObjectHealthController::SetMaxHealth)
                    .Property("NormalizedHealth", &ObjectHealthController::NormalizedHealth)
                    .Method("SetFullHealth", &ObjectHealthController::SetFullHealth);
            });
    return type;
}

namespace {
void RequireNumber(float value, const char* what) {
    // NaN fails every ordered and equality comparison, so neither the limits nor the
    // unchanged-value test would stop it.
    if (std::isnan(value)) {
        throw std::invalid_argument(std::string("value: ") + what + " must be a number");
    }
}
} // namespace

void ObjectHealthController::SetHealth(float value) {
    RequireNumber(value, "Health");
    // The inner max keeps the bounds in order when maxHealth was set below 0 directly, as clamp
    // needs low <= high. With maxHealth 100, 130 becomes 100.
    const float v = std::clamp(value, 0.0f, std::max(maxHealth, 0.0f));
    if (v == health) {
        return;
    }
    // From 0 to 40 the order is changed (0, 40), resurrect, increased; from 40 to 0 it is changed
    // (40, 0), death, decreased.
    OnHealthChanged.Invoke(health, v);
    if (v > health) {
        if (health == 0.0f) {
            OnResurrect.Invoke();
        }
        OnHealthIncreased.Invoke();
    } else {
        if (v == 0.0f) {
            OnDeath.Invoke();
        }
        OnHealthDecreased.Invoke();
    }
    health = v;
}

void ObjectHealthController::SetMaxHealth(float value) {
    RequireNumber(value, "MaxHealth");
    const float v = std::max(value, 0.0f);
    if (v == maxHealth) {
        return;
    }
    OnMaxHealthChanged.Invoke(maxHealth, v);
    // Stored before SetHealth, which limits by maxHealth. Lowering 100 to 50 at health 80 then
    // also raises changed (80, 50) and decreased.
    maxHealth = v;
    SetHealth(std::clamp(health, 0.0f, v));
}

float ObjectHealthController::NormalizedHealth() const {
    return maxHealth > 0.0f ? health / maxHealth : 0.0f;
}

void ObjectHealthController::SetFullHealth() {
    SetHealth(maxHealth);
}

} // namespace toolkit
