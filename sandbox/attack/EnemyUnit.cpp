/*
 * Registers EnemyUnit with the lesson Unit as its base and exposes the private _enemyUnitType,
 * which stays Small unless it is set.
 */
#include "sandbox/attack/EnemyUnit.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& EnemyUnit::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<EnemyUnit, Unit>(
        "Code.Source.Lessons.EnemyUnit", [](engine::TypeBuilder<EnemyUnit>& t) {
            t.Field("_enemyUnitType", &EnemyUnit::_enemyUnitType);
        });
    return type;
}

} // namespace sandbox::Code::Source::Lessons
