#pragma once
// Marks a character's menu; it has no behaviour of its own.

#include "engine/runtime/Behaviour.h"

namespace sandbox {

class UIUnitControll : public engine::Behaviour {
    ENGINE_COMPONENT(UIUnitControll, engine::Behaviour)
};

} // namespace sandbox
