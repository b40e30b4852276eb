#pragma once
// Marks a teleport pad (a trigger collider's object) for
// ObjectTeleportableController; it has no behaviour of its own.

#include "engine/runtime/Behaviour.h"

namespace toolkit {

class ObjectTeleportController : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectTeleportController, engine::Behaviour)
};

} // namespace toolkit
