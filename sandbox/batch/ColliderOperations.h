#pragma once
// Enables, disables or destroys every active collider of its hierarchy.

#include "engine/runtime/Behaviour.h"

namespace sandbox {

class ColliderOperations : public engine::Behaviour {
    ENGINE_COMPONENT(ColliderOperations, engine::Behaviour)
public:
    void EnableColliders();
    void DisableColliders();
    // Immediately, so an authoring command leaves them out of the saved file.
    void DestroyColliders();
};

} // namespace sandbox
