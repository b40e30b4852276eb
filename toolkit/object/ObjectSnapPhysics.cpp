/*
 * Keeps a list that pairs each touched collider with the transform moved on its behalf. Attach
 * adds a pair and Detach finds it again by collider, so both events must name the same collider.
 */
#include "toolkit/object/ObjectSnapPhysics.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& ObjectSnapPhysics::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectSnapPhysics, Behaviour>(
        "ObjectSnapPhysics", [](engine::TypeBuilder<ObjectSnapPhysics>& t) {
            t.Method("Attach", &ObjectSnapPhysics::Attach)
                .Method("Detach", &ObjectSnapPhysics::Detach);
        });
    return type;
}

std::vector<ObjectSnapPhysics::Entry>::iterator
ObjectSnapPhysics::Find(const engine::Ref<engine::Collider>& collider) {
    return std::find_if(children.begin(), children.end(),
                        [&](const Entry& entry) { return entry.first == collider; });
}

void ObjectSnapPhysics::DropStale() {
    std::erase_if(children, [](const Entry& entry) { return !entry.first || !entry.second; });
}

void ObjectSnapPhysics::Attach(engine::Ref<CollisionData> data) {
    // Swept before the lookup, so an entry whose carried transform is gone does not block a new
    // attach of its collider.
    DropStale();
    const engine::Ref<engine::Collider> collider = data ? data->OtherCollider : nullptr;
    if (!collider || Find(collider) != children.end()) {
        return;
    }
    const auto bodies = collider->sceneObject().GetComponentsInParent<engine::Rigidbody>();
    if (bodies.empty()) {
        return;
    }
    engine::Transform& carried = bodies.back()->transform(); // nearest the root
    // The topmost transform is stored, so Detach need not search the hierarchy again, which may
    // have changed by then.
    children.emplace_back(collider, engine::Ref<engine::Transform>(carried));
    carried.SetParent(&transform(), true);
}

void ObjectSnapPhysics::Detach(engine::Ref<CollisionData> data) {
    const engine::Ref<engine::Collider> collider = data ? data->OtherCollider : nullptr;
    const auto found = Find(collider);
    if (found != children.end()) {
        engine::Transform* carried = found->second.get();
        // A body that has been given another parent since is left where it is; its entry is still
        // erased, so the collider can be attached again.
        if (carried && carried->parent() == &transform()) {
            carried->SetParent(transform().parent(), true);
        }
        children.erase(found);
    }
    DropStale();
}

} // namespace toolkit
