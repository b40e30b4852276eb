/*
 * Ties a joint's membership in the physics world to its component's life: enabling adds it to the
 * current world, disabling or destroying removes it from the world recorded in its state. The
 * accessors read results from that same state object, which the joint owns.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

const TypeInfo& Joint::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Joint, Component>("Joint", [](TypeBuilder<Joint>& t) {
            t.Field("connectedBody", &Joint::connectedBody)
                .Field("anchor", &Joint::anchor)
                .Field("connectedAnchor", &Joint::connectedAnchor)
                .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
                .Field("axis", &Joint::axis)
                .Field("breakForce", &Joint::breakForce)
                .Field("breakTorque", &Joint::breakTorque)
                .Field("enableCollision", &Joint::enableCollision)
                .Field("enablePreprocessing", &Joint::enablePreprocessing)
                .Property("currentForce", &Joint::currentForce)
                .Property("currentTorque", &Joint::currentTorque);
        });
    return type;
}

Joint::Joint() : state_(std::make_unique<detail::JointState>()) {}

// The derived part is already gone here, so virtual calls made during the removal reach Joint's
// own versions, and Configure has none.
Joint::~Joint() {
    if (state_->world) {
        state_->world->RemoveJoint(*this);
    }
}

Vector3 Joint::currentForce() const {
    return state_->force;
}
Vector3 Joint::currentTorque() const {
    return state_->torque;
}
bool Joint::broken() const {
    return state_->broken;
}

void Joint::OnEnable() {
    PhysicsWorld::Current().AddJoint(*this);
}

// Uses the recorded world, not Current(), which may have changed since OnEnable.
void Joint::OnDisable() {
    if (state_->world) {
        state_->world->RemoveJoint(*this);
    }
}

void Joint::AppendKey(std::vector<float>&) const {}

} // namespace engine
