/*
 * Registers the abstract weapon base with a null factory, because PerformAttack is pure virtual
 * and the class cannot be instantiated.
 */
#include "sandbox/attack/AttackBehaviour.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& AttackBehaviour::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<AttackBehaviour, Behaviour>(
        "Code.Source.Lessons.AttackBehaviour",
        [](engine::TypeBuilder<AttackBehaviour>& t) { t.Factory(nullptr); });
    return type;
}

} // namespace sandbox::Code::Source::Lessons
