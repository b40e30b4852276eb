/*
 * Checks its references, copies the projectile template at the muzzle, plays the optional muzzle
 * effect and launches the copy's rigidbody. The checks come before the copy, so a missing
 * reference leaves nothing in the scene. Setup errors are logged rather than thrown, and the
 * attack simply ends.
 */
#include "sandbox/weapons/projectiles/ProjectileAttackLesson.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& ProjectileAttackLesson::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ProjectileAttackLesson, AttackBehaviour>(
            "Code.Source.Lessons.ProjectileAttackLesson",
            [](engine::TypeBuilder<ProjectileAttackLesson>& t) {
                t.Field("_weaponMuzzle", &ProjectileAttackLesson::_weaponMuzzle)
                    .Field("_projectileTemplate", &ProjectileAttackLesson::_projectileTemplate)
                    .Field("_forceMode", &ProjectileAttackLesson::_forceMode)
                    .Field("_force", &ProjectileAttackLesson::_force)
                    .Field("_muzzleEffect", &ProjectileAttackLesson::_muzzleEffect)
                    .Method("PerformAttack", &ProjectileAttackLesson::PerformAttack)
                    .Method("PerformEffects", &ProjectileAttackLesson::PerformEffects);
            });
    return type;
}

void ProjectileAttackLesson::PerformAttack() {
    const engine::Transform* muzzle = _weaponMuzzle.get();
    const engine::Template* original = _projectileTemplate.get();
    if (muzzle == nullptr) {
        LogMissing("_weaponMuzzle");
        return;
    }
    if (original == nullptr) {
        LogMissing("_projectileTemplate");
        return;
    }
    Projectile* projectile = SpawnProjectile(*original, *muzzle);
    if (projectile == nullptr) {
        return;
    }
    // Played once a projectile exists, so a failed spawn shows no flash. A projectile without a
    // body still gets the flash but stays where it was spawned, without a launch force.
    PerformEffects();
    engine::Rigidbody* body = projectile->ProjectileRigidbody();
    if (body == nullptr) {
        engine::Log::Error("Projectile on \"" + projectile->name() +
                           "\" has no _projectileRigidbody to launch");
        return;
    }
    // The direction comes from the muzzle, not from the projectile. With the default impulse of
    // 10, a 2 kg body gains 5 m/s.
    body->AddForce(muzzle->forward() * _force, _forceMode);
}

void ProjectileAttackLesson::PerformEffects() {
    if (_muzzleEffect) {
        _muzzleEffect->Play();
    }
}

// The component is looked for on the copy after instantiation, so a wrong template is noticed once
// its copy is already in the scene.
Projectile* ProjectileAttackLesson::SpawnProjectile(const engine::Template& original,
                                                    const engine::Transform& muzzle) {
    engine::SceneObject& copy = engine::Instantiate(original, muzzle.position(), muzzle.rotation());
    if (auto* projectile = copy.GetComponent<Projectile>()) {
        return projectile;
    }
    // Removed at once rather than by a deferred Destroy, so the useless copy does not linger. The
    // message below therefore names the template, not the copy.
    engine::DestroyImmediate(copy);
    engine::Log::Error("ProjectileAttackLesson on \"" + name() + "\": template \"" +
                       original.path() + "\" has no Projectile on its root");
    return nullptr;
}

void ProjectileAttackLesson::LogMissing(const char* field) const {
    engine::Log::Error("ProjectileAttackLesson on \"" + name() + "\" has no " + field);
}

} // namespace sandbox::Code::Source::Lessons
