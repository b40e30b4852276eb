#pragma once
// Trigger sensor: a touch per collider inside this object's triggers. Each
// fixed step the records are refilled, and colliders destroyed, being
// destroyed or disabled while inside are ended (at most one step late).

#include <vector>

#include "toolkit/object/ObjectCollisionPhysics.h"

namespace toolkit {

class ObjectTriggerPhysics : public ObjectCollisionPhysics {
    ENGINE_COMPONENT(ObjectTriggerPhysics, ObjectCollisionPhysics)
public:
    // Metres; above 0 the touch point comes from a ray along this object's
    // forward direction against the other collider alone.
    float RaycastDistance = 0.0f;

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Fill(CollisionData& data, engine::Collider& other) const;

    std::vector<engine::Ref<engine::Collider>> dropList_; // reused every step
};

} // namespace toolkit
