/*
 * Turns trigger callbacks into touch records and keeps them current. OnTriggerEnter opens a
 * record, FixedUpdate refills it from the present poses, and EndTouch closes it on exit or once
 * the collider is no longer usable. Fill is shared by the first two, so new and continuing touches
 * are computed alike.
 */
#include "toolkit/object/ObjectTriggerPhysics.h"

#include "engine/scene/Transform.h"

namespace toolkit {

const engine::TypeInfo& ObjectTriggerPhysics::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectTriggerPhysics, ObjectCollisionPhysics>(
            "ObjectTriggerPhysics", [](engine::TypeBuilder<ObjectTriggerPhysics>& t) {
                t.Field("RaycastDistance", &ObjectTriggerPhysics::RaycastDistance);
            });
    return type;
}

void ObjectTriggerPhysics::FixedUpdate() {
    dropList_.clear();
    for (const auto& [key, data] : Collisions.entries()) {
        engine::Collider* collider = key.get();
        if (!collider || collider->IsDestroyRequested() || !collider->isActiveAndEnabled()) {
            // Ending is put off until the loop is over, so no touch is ended while the entries are
            // being walked. The key is kept as a reference because its collider may already be
            // null.
            dropList_.push_back(key);
        } else {
            Fill(*data, *collider);
        }
    }
    for (const auto& collider : dropList_) {
        EndTouch(collider);
    }
}

void ObjectTriggerPhysics::OnTriggerEnter(engine::Collider& other) {
    BeginTouch(other, [&](CollisionData& data) { Fill(data, other); });
}

void ObjectTriggerPhysics::OnTriggerExit(engine::Collider& other) {
    EndTouch(engine::Ref<engine::Collider>(&other));
}

void ObjectTriggerPhysics::Fill(CollisionData& data, engine::Collider& other) const {
    data.OtherCollider = engine::Ref<engine::Collider>(&other);
    const engine::Vector3 origin = transform().position();
    const engine::Vector3 forward = transform().forward();
    engine::RaycastHit hit;
    // A ray that misses within RaycastDistance falls through to the nearest-point result below, so
    // the record is filled either way.
    if (RaycastDistance > 0.0f &&
        other.Raycast(engine::Ray(origin, forward), hit, RaycastDistance)) {
        data.Normal = hit.normal;
        data.Point = hit.point;
        data.Distance = hit.distance;
        return;
    }
    // No surface normal is known here, so the reverse of this object's forward direction stands in
    // for it.
    data.Normal = -forward;
    data.Point = other.ClosestPoint(origin);
    data.Distance = engine::Vector3::Distance(origin, data.Point);
}

} // namespace toolkit
