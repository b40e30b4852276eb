/*
 * Builds the weapon-related keys of the state dump by scanning the live scene, one array per key.
 * AddWeaponKeys drives it: each helper finds the components of one type and turns them into small
 * JSON objects, while AddExplosives appends to an array passed in, so that two weapon types can
 * share a key. Nothing is stored between calls, so a dump reflects the scene at the moment of the
 * call. Lists start as empty arrays, so a key with nothing to report reads [] and not null.
 */
#include "apps/sandbox/WeaponsDump.h"

#include <string>

#include "apps/runner/DumpValues.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/attack/EnemyUnit.h"
#include "sandbox/attack/Unit.h"
#include "sandbox/weapons/Granate.h"
#include "sandbox/weapons/Mine.h"
#include "sandbox/weapons/Underminer.h"
#include "sandbox/weapons/projectiles/Projectile.h"
#include "sandbox/world/ObjectDestroyer.h"

namespace sandbox::app {

namespace {
using runner::WriteColour;
using runner::WriteVector;
namespace Lessons = Code::Source::Lessons;

// The registry id of the prop a weapon belongs to, or null when it has none.
nlohmann::json RegistryId(const engine::Component& component) {
    const auto* destroyer = component.sceneObject().GetComponentInParent<ObjectDestroyer>(true);
    // With no ObjectDestroyer found, the default-constructed json serialises as null, so the id
    // key is still present.
    return destroyer ? nlohmann::json(destroyer->GetID()) : nlohmann::json();
}

nlohmann::json Describe(const engine::Component& component) {
    // Inner pairs that begin with a string make nlohmann build an object here, not an array of
    // arrays; callers then add their own keys to it.
    return {{"id", RegistryId(component)}, {"name", component.sceneObject().name()}};
}

nlohmann::json DumpUnderminers(engine::World& world) {
    nlohmann::json list = nlohmann::json::array();
    for (const Underminer* underminer : world.scene().FindComponents<Underminer>(true)) {
        nlohmann::json item = Describe(*underminer);
        item["state"] = underminer->IsActive() ? "intact" : "broken";
        list.push_back(std::move(item));
    }
    return list;
}

// Weapon must be a component with a used() method; Mine and Granate are the two instantiations.
template <typename Weapon>
void AddExplosives(engine::World& world, const char* kind, nlohmann::json& list) {
    for (const Weapon* weapon : world.scene().FindComponents<Weapon>(true)) {
        nlohmann::json item = Describe(*weapon);
        item["kind"] = kind;
        item["state"] = weapon->used() ? "used" : "armed";
        list.push_back(std::move(item));
    }
}

const char* EnemyTypeName(Lessons::EnemyUnitType type) {
    switch (type) {
    case Lessons::EnemyUnitType::Small:
        return "Small";
    case Lessons::EnemyUnitType::Medium:
        return "Medium";
    case Lessons::EnemyUnitType::Big:
        return "Big";
    case Lessons::EnemyUnitType::Boss:
        return "Boss";
    }
    // Reached by a value without a case above, so the caller never gets a null pointer.
    return "Unknown";
}

nlohmann::json DumpLessonUnits(engine::World& world) {
    nlohmann::json list = nlohmann::json::array();
    for (const Lessons::Unit* unit : world.scene().FindComponents<Lessons::Unit>(true)) {
        // The cast decides the kind: a Unit that is not an EnemyUnit is reported as player, with a
        // null enemyType so that entries of both kinds carry the same keys.
        const auto* enemy = dynamic_cast<const Lessons::EnemyUnit*>(unit);
        list.push_back({{"name", unit->sceneObject().name()},
                        {"kind", enemy ? "enemy" : "player"},
                        {"enemyType", enemy ? nlohmann::json(EnemyTypeName(enemy->EnemyUnitType()))
                                            : nlohmann::json()},
                        {"health", engine::WriteFloat(unit->Health())},
                        {"alive", unit->IsAlive()}});
    }
    return list;
}
// Projectiles in flight; a disposed one is listed until its object goes.
nlohmann::json DumpProjectiles(engine::World& world) {
    nlohmann::json list = nlohmann::json::array();
    for (const Lessons::Projectile* projectile :
         world.scene().FindComponents<Lessons::Projectile>()) {
        const engine::SceneObject& object = projectile->sceneObject();
        list.push_back({{"name", object.name()},
                        {"template", object.templatePath()},
                        {"position", WriteVector(object.transform().position())},
                        {"disposed", projectile->IsProjectileDisposed()}});
    }
    return list;
}

// Effects spawned from templates (blasts, sparks) while they live.
nlohmann::json DumpEffects(engine::World& world) {
    nlohmann::json list = nlohmann::json::array();
    for (const engine::ParticleSystem* effect :
         world.scene().FindComponents<engine::ParticleSystem>()) {
        const engine::SceneObject& object = effect->sceneObject();
        // Keeps only root objects that record a template path; an effect under a parent, or one
        // whose path is empty, is left out.
        if (object.transform().parent() || object.templatePath().empty()) {
            continue;
        }
        list.push_back({{"name", object.name()},
                        {"template", object.templatePath()},
                        {"position", WriteVector(object.transform().position())}});
    }
    return list;
}
} // namespace

// A null dump becomes an object at the first assignment, and a key already present is replaced;
// nlohmann throws if dump holds some other non-object value.
void AddWeaponKeys(engine::World& world, nlohmann::json& dump) {
    dump["underminers"] = DumpUnderminers(world);
    nlohmann::json explosives = nlohmann::json::array();
    // Both calls fill one array, so mines come before grenades and the kind field tells them
    // apart.
    AddExplosives<Mine>(world, "mine", explosives);
    AddExplosives<Granate>(world, "grenade", explosives);
    dump["explosives"] = std::move(explosives);
    dump["projectiles"] = DumpProjectiles(world);
    dump["lessonUnits"] = DumpLessonUnits(world);
    dump["effects"] = DumpEffects(world);
}

} // namespace sandbox::app
