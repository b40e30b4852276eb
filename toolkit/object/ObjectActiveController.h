#pragma once
// Switches its own object on or off through a bindable property; writing the
// present value leaves the object untouched.

#include "engine/runtime/Behaviour.h"

namespace toolkit {

class ObjectActiveController : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectActiveController, engine::Behaviour)
public:
    bool Active() const;
    void SetActive(bool value);
};

} // namespace toolkit
