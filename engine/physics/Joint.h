#pragma once
// Base of the joints: links this object's Rigidbody to `connectedBody` (or to
// the world when empty) with a six-axis constraint whose frame is `anchor` and
// `axis` on this body. The relative pose when the joint is created is its rest
// pose. A joint whose transmitted force exceeds breakForce (or torque
// breakTorque) after a step is removed; OnJointBreak(breakForce) then reaches
// the components of its object, and the component disables itself. A threshold
// of 0 or less breaks the joint at the next step whatever its load; a joint
// the solver left out of a step (both bodies kinematic) transmits nothing.

#include <limits>
#include <memory>

#include "engine/core/math/Vector3.h"
#include "engine/physics/JointTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

class btGeneric6DofSpring2Constraint;

namespace engine {

namespace detail {
struct Access;
struct JointState;
} // namespace detail

class Joint : public Component {
    ENGINE_COMPONENT(Joint, Component)
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;          // this object's local space
    Vector3 connectedAnchor; // connected body's local space (world space without one)
    bool autoConfigureConnectedAnchor = true; // derive connectedAnchor from anchor at creation
    Vector3 axis = Vector3::right();          // primary axis, local space
    float breakForce = std::numeric_limits<float>::infinity();  // N
    float breakTorque = std::numeric_limits<float>::infinity(); // N·m
    bool enableCollision = false; // collisions between the two linked bodies
    // On: Bullet's usual error reduction, each step removes 20% of the
    // joint's positional error. Off: 10%, a softer joint for configurations
    // it cannot satisfy (loops, limits fighting contacts) that would jitter.
    bool enablePreprocessing = true;

    Joint();
    ~Joint() override;

    // Force and torque (about the anchor) the joint applied to this body in the last step (world
    // space).
    Vector3 currentForce() const;
    Vector3 currentTorque() const;
    // True once the joint broke; it stays out of the world until re-enabled.
    bool broken() const;

    void OnEnable() override;
    void OnDisable() override;

    // Fills the limits of the six axes (called on creation and after field changes).
    virtual void Configure(JointLimits& limits) const = 0;
    // Second axis of the joint frame (local space).
    virtual Vector3 secondAxis() const { return Vector3::up(); }
    // Values that shape the constraint; a change reconfigures it.
    virtual void AppendKey(std::vector<float>& key) const;
    // Read by the world before each step, whatever rebuilt the constraint since.
    virtual bool InSolver() const { return true; }
    virtual const std::array<JointMotor, 3>* AngularMotors() const { return nullptr; }

private:
    friend class PhysicsWorld;
    friend struct detail::Access;
    // Just before the solver of each step: drive torques for a step of `step` seconds.
    virtual void Drive(btGeneric6DofSpring2Constraint&, float /*step*/) const {}
    // After each step: puts a body that strayed too far back; true when it moved one.
    virtual bool Project(btGeneric6DofSpring2Constraint&) const { return false; }

    detail::JointState& state() const { return *state_; }
    std::unique_ptr<detail::JointState> state_;
};

} // namespace engine
