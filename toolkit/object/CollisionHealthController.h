#pragma once
// Changes the health of whatever a sensor touches, bound in the scene to a
// sensor's enter and exit events: once per touch (SetHealth), or by
// HealthDelta x time scale every fixed step while a touch lasts
// (AddCollision / RemoveCollision). The health controller of a collider is
// the one on its object or its nearest ancestor.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/object/ObjectCollisionPhysics.h"
#include "toolkit/object/ObjectHealthController.h"

namespace toolkit {

class CollisionHealthController : public engine::Behaviour {
    ENGINE_COMPONENT(CollisionHealthController, engine::Behaviour)
public:
    using CollisionData = ObjectCollisionPhysics::CollisionData;

    float HealthDelta = 0.0f; // health per touch, and per fixed step while touching

    void SetHealth(engine::Ref<CollisionData> collision);
    void AddCollision(engine::Ref<CollisionData> collision);
    void RemoveCollision(engine::Ref<CollisionData> collision);

    void FixedUpdate() override;

private:
    using Tracked = std::pair<engine::Ref<engine::Collider>, engine::Ref<ObjectHealthController>>;

    engine::Ref<engine::Collider> cachedCollider;
    engine::Ref<ObjectHealthController> cachedController;
    // In order of AddCollision; keys keep their identity after destruction.
    std::vector<Tracked> healthControllers;
};

} // namespace toolkit
