#pragma once
// The weapons' part of the state dump: breakable props, mines and grenades,
// live projectiles, the attack practice's lesson units and live effects.

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace sandbox::app {

// Adds "underminers", "explosives", "projectiles", "lessonUnits" and "effects".
void AddWeaponKeys(engine::World& world, nlohmann::json& dump);

} // namespace sandbox::app
