#pragma once
// Destroys objects on request (carried out at the end of the frame): a given
// scene object or component (a Transform stands for its object), or every
// direct child of this object.

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class ObjectDestroyController : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectDestroyController, engine::Behaviour)
public:
    // Nothing for an empty reference or an object of another kind.
    void Destroy(engine::Ref<engine::Object> object);
    void DestroyChildren();
};

} // namespace toolkit
