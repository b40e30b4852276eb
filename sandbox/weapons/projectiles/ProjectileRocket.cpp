/*
 * Turns the rocket's first useful contact into one blast. The contact's own arguments go unread: a
 * sphere query around the rocket's body decides who is hit, and `_used` makes later contacts
 * return at once.
 */
#include "sandbox/weapons/projectiles/ProjectileRocket.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "sandbox/weapons/DemagebleReceivers.h"
#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& ProjectileRocket::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ProjectileRocket, Code::Source::Lessons::Projectile>(
            "ProjectileRocket", [](engine::TypeBuilder<ProjectileRocket>& t) {
                t.Field("_used", &ProjectileRocket::_used)
                    .Field("radius", &ProjectileRocket::radius);
            });
    return type;
}

void ProjectileRocket::OnTargetCollision(const engine::Collision& /*collision*/,
                                         IDemageble& /*damageable*/) {
    if (_used) {
        return;
    }
    const engine::Vector3 centre =
        Required(_projectileRigidbody, *this, "_projectileRigidbody").position();
    const DemagebleReceivers inRange =
        CollectReceivers(engine::Physics::OverlapSphere(centre, radius));
    if (inRange.empty()) {
        return;
    }
    // Set before the blast goes out, so that a contact raised while receivers are being pushed
    // finds the rocket already spent.
    _used = true;
    ExplodeReceivers(inRange, kExplosionForce, transform().position(), radius);
}

} // namespace sandbox
