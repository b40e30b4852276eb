#pragma once
// Base of everything the finger can pick up (a prop's body, a character's
// part). The drag system works only through this interface.

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Behaviour.h"

namespace sandbox {

class RigidbodyComponent : public engine::Behaviour {
    ENGINE_COMPONENT(RigidbodyComponent, engine::Behaviour)
public:
    // Enter the held state.
    virtual void Activate() = 0;
    // Leave the held state.
    virtual void Deactivate() = 0;
    // May it be picked up now.
    virtual bool IsActive() = 0;
    engine::Rigidbody* GetRigidbody() const { return _rigidbody.get(); }

    // Takes the body on its own object when created.
    void Awake() override;

protected:
    engine::Ref<engine::Rigidbody> _rigidbody;
};

} // namespace sandbox
