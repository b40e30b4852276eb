/*
 * Keeps the touch records and raises the events for the sensors derived from it. A sensor starts a
 * touch through BeginTouch, which adds and fills the record before RaiseEnter, and finishes it
 * through EndTouch, which raises the exit event before removing the record. Listeners of either
 * event therefore find the touch still listed.
 */
#include "toolkit/object/ObjectCollisionPhysics.h"

#include <algorithm>

namespace toolkit {

using CollisionData = ObjectCollisionPhysics::CollisionData;

const engine::TypeInfo& CollisionData::StaticType() {
    static const engine::TypeInfo& type = engine::DefineType<CollisionData, engine::Object>(
        "CollisionData", 0, [](engine::TypeBuilder<CollisionData>& t) {
            t.Field("Point", &CollisionData::Point)
                .Field("Distance", &CollisionData::Distance)
                .Field("Normal", &CollisionData::Normal)
                .Field("OtherCollider", &CollisionData::OtherCollider);
        });
    return type;
}

const engine::TypeInfo& ObjectCollisionPhysics::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectCollisionPhysics, Behaviour>(
            "ObjectCollisionPhysics", [](engine::TypeBuilder<ObjectCollisionPhysics>& t) {
                t.Field("OnCollisionEnterEvent", &ObjectCollisionPhysics::OnCollisionEnterEvent)
                    .Field("OnCollisionExitEvent", &ObjectCollisionPhysics::OnCollisionExitEvent)
                    .Property("IsColliding", &ObjectCollisionPhysics::IsColliding);
            });
    return type;
}

CollisionData*
ObjectCollisionPhysics::CollisionMap::Find(const engine::Ref<engine::Collider>& collider) const {
    for (const Entry& entry : entries_) {
        if (entry.first == collider) {
            return entry.second.get();
        }
    }
    return nullptr;
}

CollisionData&
ObjectCollisionPhysics::CollisionMap::Add(const engine::Ref<engine::Collider>& collider) {
    // Does not look for an existing key; BeginTouch calls Find first, which keeps keys unique.
    // Each record is allocated on its own, so its address survives growth of the vector and
    // pointers held to it stay valid.
    entries_.emplace_back(collider, std::make_unique<CollisionData>());
    return *entries_.back().second;
}

void ObjectCollisionPhysics::CollisionMap::Remove(const engine::Ref<engine::Collider>& collider) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.first == collider; });
    if (found != entries_.end()) {
        entries_.erase(found);
    }
}

void ObjectCollisionPhysics::EndTouch(const engine::Ref<engine::Collider>& collider) {
    CollisionData* data = Collisions.Find(collider);
    if (!data) {
        return;
    }
    // The record must outlive this call, because listeners receive a reference to it and Remove
    // destroys it.
    OnCollisionExitEvent.Invoke(engine::Ref<CollisionData>(data));
    // Removal searches by key again, so it still works, or does nothing, if a listener has changed
    // the list meanwhile.
    Collisions.Remove(collider);
}

void ObjectCollisionPhysics::RaiseEnter(CollisionData& data) {
    OnCollisionEnterEvent.Invoke(engine::Ref<CollisionData>(&data));
}

} // namespace toolkit
