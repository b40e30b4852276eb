/*
 * Damages enemies through a trigger volume and decides whether the projectile flies on. An enemy
 * that is dead after the hit and whose type is listed is removed, and the projectile continues;
 * any other enemy ends the flight. The projectile is a separate reference, so it can be gone while
 * this trigger still exists.
 */
#include "sandbox/weapons/projectiles/ProjectileEnemyTrigger.h"

#include <cstdint>
#include <stdexcept>

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/attack/EnemyUnit.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& ProjectileEnemyTrigger::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ProjectileEnemyTrigger, Component>(
            "Code.Source.Lessons.ProjectileEnemyTrigger",
            [](engine::TypeBuilder<ProjectileEnemyTrigger>& t) {
                t.Field("_projectile", &ProjectileEnemyTrigger::_projectile)
                    .Field("_enemiesToDestroy", &ProjectileEnemyTrigger::_enemiesToDestroy);
            });
    return type;
}

void ProjectileEnemyTrigger::Awake() {
    auto* collider = GetComponent<engine::Collider>();
    if (collider == nullptr) {
        throw std::logic_error("ProjectileEnemyTrigger on \"" + name() + "\" has no Collider");
    }
    // Forced on so that overlaps arrive in OnTriggerEnter, whatever the collider was set to.
    collider->isTrigger = true;
}

void ProjectileEnemyTrigger::OnTriggerEnter(engine::Collider& other) {
    if (_projectile.IsDestroyed()) {
        return; // disposed of and gone at the end of an earlier frame
    }
    Projectile* projectile = _projectile.get();
    if (projectile == nullptr) {
        throw std::logic_error("ProjectileEnemyTrigger on \"" + name() + "\" has no _projectile");
    }
    auto* enemy = other.sceneObject().GetComponent<EnemyUnit>();
    // A disposed projectile can still exist until the frame ends, so its flag is checked as well.
    if (projectile->IsProjectileDisposed() || enemy == nullptr) {
        return;
    }
    if (enemy->IsAlive()) {
        enemy->ApplyDamage(projectile->Damage());
    }
    // Life is read again because the damage above may have killed the enemy. One that was already
    // dead skips the damage but is still tested here.
    if (!enemy->IsAlive() && IsListed(enemy->EnemyUnitType())) {
        engine::Destroy(enemy->sceneObject());
        return;
    }
    projectile->DisposeProjectile();
}

bool ProjectileEnemyTrigger::IsListed(EnemyUnitType type) const {
    // The list is a bit mask: a mask of 5 matches types 1 and 4 but not 2, and a type of 0 never
    // matches.
    return (static_cast<std::int32_t>(_enemiesToDestroy) & static_cast<std::int32_t>(type)) != 0;
}

} // namespace sandbox::Code::Source::Lessons
