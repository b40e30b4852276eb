#pragma once
// Cuts the limb a collision sensor touched: bound in the scene to a sensor's touch-begins
// event, it asks the limb's joint watcher for the cut and frees the limb from the animated pose
// at once.

#include "engine/runtime/Behaviour.h"
#include "toolkit/object/ObjectCollisionPhysics.h"

namespace toolkit {

class CollisionDismembermentPhysics : public engine::Behaviour {
    ENGINE_COMPONENT(CollisionDismembermentPhysics, engine::Behaviour)
public:
    // Nothing unless the touched collider's object carries a JointDismemberPhysics.
    void Dismember(engine::Ref<ObjectCollisionPhysics::CollisionData> data);
};

} // namespace toolkit
