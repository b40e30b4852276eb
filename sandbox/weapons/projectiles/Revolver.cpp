/*
 * Passes a shot on to the ray-cast attack it refers to, and registers Shoot by name so that scene
 * data can bind to it.
 */
#include "sandbox/weapons/projectiles/Revolver.h"

#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& Revolver::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<Revolver, Component>(
        "Revolver", [](engine::TypeBuilder<Revolver>& t) {
            t.Field("_attack", &Revolver::_attack).Method("Shoot", &Revolver::Shoot);
        });
    return type;
}

void Revolver::Shoot() {
    Required(_attack, *this, "_attack").PerformAttack();
}

} // namespace sandbox
