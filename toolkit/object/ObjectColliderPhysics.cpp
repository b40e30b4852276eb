/*
 * Maps the engine's collision callbacks onto the touches of the base class: enter begins one, stay
 * refreshes its record in place and exit ends it.
 */
#include "toolkit/object/ObjectColliderPhysics.h"

#include "engine/scene/Transform.h"

namespace toolkit {

const engine::TypeInfo& ObjectColliderPhysics::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectColliderPhysics, ObjectCollisionPhysics>(
            "ObjectColliderPhysics");
    return type;
}

void ObjectColliderPhysics::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) {
        BeginTouch(*collision.collider, [&](CollisionData& data) { Fill(data, collision); });
    }
}

void ObjectColliderPhysics::OnCollisionStay(const engine::Collision& collision) {
    // A stay without a record is ignored; only an enter begins a touch.
    if (CollisionData* data = Collisions.Find(engine::Ref<engine::Collider>(collision.collider))) {
        Fill(*data, collision);
    }
}

void ObjectColliderPhysics::OnCollisionExit(const engine::Collision& collision) {
    EndTouch(engine::Ref<engine::Collider>(collision.collider));
}

void ObjectColliderPhysics::Fill(CollisionData& data, const engine::Collision& collision) const {
    data.OtherCollider = engine::Ref<engine::Collider>(collision.collider);
    // On a refill without contact points, the record keeps the point, normal and distance of the
    // previous fill.
    if (collision.contacts.empty()) {
        return;
    }
    // Only the first contact point is used, however many there are.
    const engine::ContactPoint& contact = collision.contacts.front();
    data.Normal = contact.normal;
    data.Point = contact.point;
    data.Distance = engine::Vector3::Distance(transform().position(), contact.point);
}

} // namespace toolkit
