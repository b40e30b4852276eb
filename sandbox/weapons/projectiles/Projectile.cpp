/*
 * Routes each contact to hooks by what was hit, then ends the flight if the dispose type asks for
 * it. Contacts and outside callers share DisposeProjectile, whose flag makes the hook, the effect
 * and the destruction happen once. Contacts that arrive after disposal but before the object is
 * gone are ignored.
 */
#include "sandbox/weapons/projectiles/Projectile.h"

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& Projectile::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<Projectile, Component>(
        "Code.Source.Lessons.Projectile", [](engine::TypeBuilder<Projectile>& t) {
            t.Field("_damage", &Projectile::_damage)
                .Field("_disposeType", &Projectile::_disposeType)
                .Field("_projectileRigidbody", &Projectile::_projectileRigidbody)
                .Field("_spawnEffectOnDestroy", &Projectile::_spawnEffectOnDestroy)
                .Field("_effectOnDestroyTemplate", &Projectile::_effectOnDestroyTemplate)
                .Field("_effectOnDestroyLifetime", &Projectile::_effectOnDestroyLifetime)
                .Property("Damage", &Projectile::Damage)
                .Property("IsProjectileDisposed", &Projectile::IsProjectileDisposed)
                .Method("DisposeProjectile", &Projectile::DisposeProjectile)
                .Factory(nullptr);
        });
    return type;
}

// The specific hook runs before the general one. With OnTargetCollision, a hit on a receiver
// disposes of the projectile in between, so OnAnyCollision then runs with IsProjectileDisposed()
// already true. With Manual, the hooks run on each contact and the flight goes on.
void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    if (_isProjectileDisposed) {
        return;
    }
    if (auto* target = collision.gameObject->GetComponent<IDemageble>()) {
        OnTargetCollision(collision, *target);
        if (_disposeType == ProjectileDisposeType::OnTargetCollision) {
            DisposeProjectile();
        }
    } else {
        OnOtherCollision(collision);
    }
    OnAnyCollision(collision);
    if (_disposeType == ProjectileDisposeType::OnAnyCollision) {
        DisposeProjectile();
    }
}

void Projectile::DisposeProjectile() {
    // Two contacts in one step, or a contact and a trigger, reach here twice.
    if (_isProjectileDisposed) {
        return;
    }
    // Set before the hook, so a hook that leads back here returns at once instead of recursing.
    _isProjectileDisposed = true;
    OnProjectileDispose();
    if (_spawnEffectOnDestroy) {
        SpawnEffectOnDestroy();
    }
    engine::Destroy(sceneObject());
}

void Projectile::SpawnEffectOnDestroy() {
    const engine::Template* effectTemplate = _effectOnDestroyTemplate.get();
    if (effectTemplate == nullptr) {
        return;
    }
    // The effect is an object of its own, so it outlives the projectile; by default it is
    // destroyed 2 s later.
    engine::SceneObject& effect = engine::Instantiate(*effectTemplate);
    effect.transform().SetPosition(transform().position());
    engine::Destroy(effect, _effectOnDestroyLifetime);
}

} // namespace sandbox::Code::Source::Lessons
