#pragma once
// Carries touched bodies along: Attach (bound to a sensor's enter event) makes
// the topmost body at or above the touched collider a child of this object,
// keeping its world pose; Detach (bound to the exit event) moves it beside
// this object again. A body is carried only while this object moves through
// its transform (code or animation), not when it moves by its own physics.
//
// Entries are kept per touched collider, compared by identity, and entries
// whose collider or carried transform is gone are dropped.

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Transform.h"
#include "toolkit/object/ObjectCollisionPhysics.h"

namespace toolkit {

class ObjectSnapPhysics : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectSnapPhysics, engine::Behaviour)
public:
    using CollisionData = ObjectCollisionPhysics::CollisionData;

    // Nothing for a collider without a body at or above it, or one already attached.
    void Attach(engine::Ref<CollisionData> data);
    // Nothing for a collider never attached.
    void Detach(engine::Ref<CollisionData> data);

    std::size_t attachedCount() const { return children.size(); }

private:
    using Entry = std::pair<engine::Ref<engine::Collider>, engine::Ref<engine::Transform>>;
    std::vector<Entry>::iterator Find(const engine::Ref<engine::Collider>& collider);
    void DropStale();

    std::vector<Entry> children;
};

} // namespace toolkit
