#pragma once
// A lesson unit of one enemy size class.

#include "sandbox/attack/Unit.h"

namespace sandbox::Code::Source::Lessons {

class EnemyUnit : public Unit {
    ENGINE_COMPONENT(EnemyUnit, Unit)
public:
    Lessons::EnemyUnitType EnemyUnitType() const { return _enemyUnitType; }

private:
    Lessons::EnemyUnitType _enemyUnitType = Lessons::EnemyUnitType::Small; // set in the scene
};

} // namespace sandbox::Code::Source::Lessons
