#pragma once
// The player's lesson unit.

#include "sandbox/attack/Unit.h"

namespace sandbox::Code::Source::Lessons {

class PlayerUnit : public Unit {
    ENGINE_COMPONENT(PlayerUnit, Unit)
};

} // namespace sandbox::Code::Source::Lessons
