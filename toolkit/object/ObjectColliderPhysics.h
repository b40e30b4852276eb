#pragma once
// Contact sensor: a touch per other collider in contact with this object's
// colliders. Several of this object's colliders touching one other collider
// share its record; the first contact end ends it. A contact without contact
// points fills OtherCollider only.

#include "engine/physics/Collision.h"
#include "toolkit/object/ObjectCollisionPhysics.h"

namespace toolkit {

class ObjectColliderPhysics : public ObjectCollisionPhysics {
    ENGINE_COMPONENT(ObjectColliderPhysics, ObjectCollisionPhysics)
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Fill(CollisionData& data, const engine::Collision& collision) const;
};

} // namespace toolkit
