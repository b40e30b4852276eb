/*
 * Registers PlayerUnit under Unit with no fields of its own; health and damage handling are
 * inherited.
 */
#include "sandbox/attack/PlayerUnit.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& PlayerUnit::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<PlayerUnit, Unit>("Code.Source.Lessons.PlayerUnit");
    return type;
}

} // namespace sandbox::Code::Source::Lessons
