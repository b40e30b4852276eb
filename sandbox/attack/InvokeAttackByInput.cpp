/*
 * Polls the mouse button on each update and hands a press to the linked AttackBehaviour, whose
 * override decides what the attack does.
 */
#include "sandbox/attack/InvokeAttackByInput.h"

#include <stdexcept>

#include "engine/input/Input.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& InvokeAttackByInput::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<InvokeAttackByInput, Component>(
        "Code.Source.Lessons.InvokeAttackByInput", [](engine::TypeBuilder<InvokeAttackByInput>& t) {
            t.Field("_attackBehaviour", &InvokeAttackByInput::_attackBehaviour);
        });
    return type;
}

void InvokeAttackByInput::Update() {
    if (!engine::Input::GetKeyDown(LeftMouseButton)) {
        return;
    }
    // Tested after the key, so a missing link throws on a press and not while the component is
    // idle.
    if (!_attackBehaviour) {
        throw std::logic_error("InvokeAttackByInput on \"" + name() + "\" has no _attackBehaviour");
    }
    _attackBehaviour->PerformAttack();
}

} // namespace sandbox::Code::Source::Lessons
