/*
 * Registers a projectile type that adds no fields or overrides, leaving contact handling and
 * disposal to the base class.
 */
#include "sandbox/weapons/projectiles/CollisionScanProjectile.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& CollisionScanProjectile::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<CollisionScanProjectile, Projectile>(
            "Code.Source.Lessons.CollisionScanProjectile");
    return type;
}

} // namespace sandbox::Code::Source::Lessons
