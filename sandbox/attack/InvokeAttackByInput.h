#pragma once
// Fires any attack when the primary mouse button goes down.

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "sandbox/attack/AttackBehaviour.h"

namespace sandbox::Code::Source::Lessons {

class InvokeAttackByInput : public engine::Component {
    ENGINE_COMPONENT(InvokeAttackByInput, engine::Component)
public:
    static constexpr engine::KeyCode LeftMouseButton = engine::KeyCode::Mouse0;

    engine::Ref<AttackBehaviour> _attackBehaviour; // set in the scene

    void Update() override;
};

} // namespace sandbox::Code::Source::Lessons
