#pragma once
// Base of the sensors: one touch record per other collider currently touched,
// an enter event when a touch begins and an exit event when it ends. The
// enter event always precedes the exit event of the same touch, and both
// carry the same CollisionData object, which later fills update in place.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"

namespace toolkit {

class ObjectCollisionPhysics : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectCollisionPhysics, engine::Behaviour)
public:
    // A touch record; an engine object so that bound listeners receive it.
    class CollisionData : public engine::Object {
    public:
        static const engine::TypeInfo& StaticType();

        engine::Vector3 Point;  // world point of the touch
        float Distance = 0.0f;  // metres from this object's position (or the cast origin)
        engine::Vector3 Normal; // surface normal at the touch
        engine::Ref<engine::Collider> OtherCollider;
    };
    // Scene event with one CollisionData argument.
    class CollisionEvent : public engine::SceneEvent<engine::Ref<CollisionData>> {};

    // Touch records keyed by the other collider, in order of their begin. A
    // key keeps its identity after its collider is destroyed.
    class CollisionMap {
    public:
        using Entry = std::pair<engine::Ref<engine::Collider>, std::unique_ptr<CollisionData>>;
        CollisionData* Find(const engine::Ref<engine::Collider>& collider) const;
        CollisionData& Add(const engine::Ref<engine::Collider>& collider);
        void Remove(const engine::Ref<engine::Collider>& collider);
        void Clear() { entries_.clear(); }
        bool empty() const { return entries_.empty(); }
        std::size_t size() const { return entries_.size(); }
        const std::vector<Entry>& entries() const { return entries_; }

    private:
        std::vector<Entry> entries_;
    };

    CollisionEvent OnCollisionEnterEvent;
    CollisionEvent OnCollisionExitEvent;
    CollisionMap Collisions;

    bool IsColliding() const { return !Collisions.empty(); }

protected:
    // A new record under `collider`, filled by `fill`, then the enter event.
    // A collider that already has a record is refilled, without a second enter.
    template <typename Fill> void BeginTouch(engine::Collider& collider, Fill&& fill) {
        const engine::Ref<engine::Collider> key(&collider);
        if (CollisionData* existing = Collisions.Find(key)) {
            fill(*existing);
            return;
        }
        CollisionData& data = Collisions.Add(key);
        fill(data);
        RaiseEnter(data);
    }
    // The exit event with the record of `collider`, then its removal; nothing
    // for a collider without a record.
    void EndTouch(const engine::Ref<engine::Collider>& collider);
    void RaiseEnter(CollisionData& data);
};

} // namespace toolkit
