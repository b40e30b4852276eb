/*
 * Turns the disposal of a projectile into area damage: the base class calls the hook once, the
 * hook fills a reused result list from the overlap search, and each receiver found takes the full
 * damage.
 */
#include "sandbox/weapons/projectiles/ExplosiveProjectile.h"

#include "engine/core/Log.h"
#include "sandbox/attack/overlap/OverlapSettingsExtensions.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& ExplosiveProjectile::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ExplosiveProjectile, Projectile>(
        "Code.Source.Lessons.ExplosiveProjectile", [](engine::TypeBuilder<ExplosiveProjectile>& t) {
            t.Field("_explosionOverlapSettings", &ExplosiveProjectile::_explosionOverlapSettings);
        });
    return type;
}

ExplosiveProjectile::ExplosiveProjectile() {
    // Allocating once here lets a search with up to kBufferSize results fill the list without
    // growing it.
    _explosionOverlapResults.reserve(OverlapSettings::kBufferSize);
}

void ExplosiveProjectile::OnProjectileDispose() {
    // The base has already marked the projectile as disposed, so an exception would skip its
    // Destroy call and later attempts would return early.
    if (_explosionOverlapSettings.OverlapPoint() == nullptr) {
        // The projectile must still go away, so this is not thrown.
        engine::Log::Error("ExplosiveProjectile on \"" + name() +
                           "\" has no _explosionOverlapSettings._overlapPoint");
        return;
    }
    if (!OverlapSettingsExtensions::TryFind(_explosionOverlapSettings, _explosionOverlapResults)) {
        return;
    }
    // Damage is neither shared nor reduced by distance: at the default 10, three receivers take 10
    // each.
    for (IDamageable* damageable : _explosionOverlapResults) {
        damageable->ApplyDamage(Damage());
    }
}

} // namespace sandbox::Code::Source::Lessons
