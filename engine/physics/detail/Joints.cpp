// Joints: each Joint component's Bullet constraint, built from the bodies'
// poses and rebuilt when its bodies or frames change, its limits and drives,
// breaking and projection after a step, and the break notifications.

#include "engine/physics/detail/WorldImpl.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;
using detail::kSweepsPerIteration;
using detail::Receives;
using detail::StateOf;

void PhysicsWorld::AddJoint(Joint& joint) {
    auto& s = StateOf(joint);
    s.world = this;
    s.dirty = true; // built by the next pass, or by joining arrivals (SyncDirtyJoints)
    impl_->arrivals = true;
    // SyncJoint ignores broken joints, so without this a joint added again after breaking would
    // never get a constraint.
    s.broken = false;
    impl_->joints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    auto& s = StateOf(joint);
    if (s.world != this) {
        return;
    }
    if (s.constraint) {
        // Bullet's world holds a plain pointer to the constraint, so it is unlinked before the
        // reset destroys it.
        impl_->world.removeConstraint(s.constraint.get());
        s.constraint.reset();
    }
    s.world = nullptr;
    std::erase(impl_->joints, &joint);
}

void PhysicsWorld::SyncDirtyJoints() {
    for (Joint* joint : impl_->joints) {
        if (StateOf(*joint).dirty) {
            SyncJoint(*joint);
        }
    }
}

namespace {

// Bullet's own error reduction per step, and the softer one without preprocessing.
constexpr float kJointErp = 0.2f;
constexpr float kSoftJointErp = 0.1f;

// The order of the two limits carries the motion: equal values lock the axis, low below high gives
// a range, low above high frees it. A Limited axis therefore needs low no greater than high. Axes
// 0 to 2 are linear, 3 to 5 angular.
void ApplyLimit(btGeneric6DofSpring2Constraint& constraint, int axis, const JointAxisLimit& limit) {
    switch (limit.motion) {
    case ConfigurableJointMotion::Locked:
        constraint.setLimit(axis, 0.0f, 0.0f);
        break;
    case ConfigurableJointMotion::Limited:
        constraint.setLimit(axis, limit.low, limit.high);
        constraint.setBounce(axis, limit.bounce);
        break;
    case ConfigurableJointMotion::Free:
        constraint.setLimit(axis, 1.0f, -1.0f); // Bullet's "no limit"
        break;
    }
}

void ConfigureJoint(const Joint& joint, btGeneric6DofSpring2Constraint& constraint) {
    JointLimits limits;
    joint.Configure(limits);
    for (int axis = 0; axis < 6; ++axis) {
        ApplyLimit(constraint, axis, limits[static_cast<std::size_t>(axis)]);
    }
    for (int axis = 0; axis < 6; ++axis) {
        constraint.setParam(BT_CONSTRAINT_STOP_ERP,
                            joint.enablePreprocessing ? kJointErp : kSoftJointErp, axis);
    }
}

// Flattens the limit settings into floats so that SyncJoint can spot an edit by comparing vectors.
// Whatever a joint's Configure reads must also be appended by its AppendKey, or a change to it
// goes unnoticed until the next rebuild.
void BuildJointKey(const Joint& joint, std::vector<float>& key) {
    key.clear();
    key.push_back(joint.enablePreprocessing ? 1.0f : 0.0f);
    joint.AppendKey(key);
}

// The values the constraint's frames are built from.
void BuildFrameKey(const Joint& joint, std::vector<float>& key) {
    const Vector3 second = joint.secondAxis();
    key.clear();
    key.insert(key.end(),
               {joint.anchor.x, joint.anchor.y, joint.anchor.z, joint.axis.x, joint.axis.y,
                joint.axis.z, second.x, second.y, second.z, joint.enableCollision ? 1.0f : 0.0f});
    // With automatic anchors BuildJoint writes connectedAnchor itself, so including it would make
    // its own result look like an edit and trigger another rebuild. The key has 10 floats without
    // it and 13 with it, so toggling the option also counts as a change.
    if (!joint.autoConfigureConnectedAnchor) {
        key.insert(key.end(),
                   {joint.connectedAnchor.x, joint.connectedAnchor.y, joint.connectedAnchor.z});
    }
}

// The joint's motors and solver switch, on a constraint built or rebuilt at any time.
void ApplySolverState(const Joint& joint, btGeneric6DofSpring2Constraint& constraint) {
    // Neither key guards these calls: they run on each sync that has a constraint, so motor and
    // switch changes take effect without a rebuild.
    constraint.setEnabled(joint.InSolver());
    const std::array<JointMotor, 3>* motors = joint.AngularMotors();
    if (!motors) {
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        const JointMotor& motor = (*motors)[static_cast<std::size_t>(axis)];
        constraint.enableMotor(3 + axis, motor.enabled);
        if (motor.enabled) {
            // With the servo off, Bullet drives the axis at the target velocity instead of towards
            // a target angle.
            constraint.setServo(3 + axis, false);
            constraint.setTargetVelocity(3 + axis, motor.targetVelocity);
            constraint.setMaxMotorForce(3 + axis, motor.maxTorque);
        }
    }
}

} // namespace

void PhysicsWorld::SyncJoint(Joint& joint) {
    auto& s = StateOf(joint);
    if (s.broken) {
        return;
    }
    Rigidbody* a = joint.GetComponent<Rigidbody>();
    Rigidbody* b = joint.connectedBody.get();
    // A null connected body is valid and means the joint is fixed to the world. A connected body
    // that is not in the world yet, or is the joint's own body, leaves the joint without a
    // constraint; the null pointer then forces a build once the bodies are ready.
    const bool ready = a && StateOf(*a).inWorld && (!b || (StateOf(*b).inWorld && b != a));
    if (!ready) {
        if (s.constraint) {
            impl_->world.removeConstraint(s.constraint.get());
            s.constraint.reset();
        }
        return;
    }
    std::vector<float>& key = impl_->jointKey;
    BuildFrameKey(joint, key);
    // Bodies and frames are fixed when the constraint is constructed, so a change in them needs a
    // rebuild, while limits can be altered in place below.
    if (s.dirty || !s.constraint || s.bodyA != a || s.bodyB != b || key != s.frameKey) {
        s.bodyA = a;
        s.bodyB = b;
        s.frameKey = key;
        BuildJoint(joint);
    }
    // The shared buffer is reused here, which is why frameKey took its copy first. After a rebuild
    // s.key already matches, so the limits are not configured twice.
    BuildJointKey(joint, key);
    if (key != s.key) {
        ConfigureJoint(joint, *s.constraint);
        s.key = key;
        // A new target or limit must move bodies that fell asleep.
        StateOf(*a).body->activate(true);
        if (b) {
            StateOf(*b).body->activate(true);
        }
    }
    ApplySolverState(joint, *s.constraint);
}

void PhysicsWorld::BuildJoint(Joint& joint) {
    auto& s = StateOf(joint);
    if (s.constraint) {
        // The old constraint must leave the world while it still exists; the make_unique
        // assignment further down destroys it.
        impl_->world.removeConstraint(s.constraint.get());
    }
    Rigidbody& a = *s.bodyA;
    // The frames are read from the transforms: they must show the exact poses.
    ShowExactPose(a);
    if (s.bodyB) {
        ShowExactPose(*s.bodyB);
    }
    const Transform& ta = a.transform();
    const Vector3 anchor = ta.TransformPoint(joint.anchor);
    Vector3 x = ta.rotation() * joint.axis;
    Vector3 y = ta.rotation() * joint.secondAxis();
    Vector3::OrthoNormalize(x, y);
    const Vector3 z = Vector3::Cross(x, y);
    // btMatrix3x3 takes its values row by row, so the axes are laid out as columns and joint-space
    // (1, 0, 0) maps to x in the world.
    const btTransform jointWorld(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z),
                                 ToBt(anchor));
    btTransform connectedWorld = jointWorld;
    // Automatic anchors make both frames coincide, so the joint starts without error. With the
    // anchor at world (0, 5, 0) and an unrotated, unscaled connected body at (0, 3, 0),
    // connectedAnchor becomes (0, 2, 0). A manual anchor moves only the origin, and the solver has
    // to close any gap.
    if (joint.autoConfigureConnectedAnchor) {
        joint.connectedAnchor =
            s.bodyB ? s.bodyB->transform().InverseTransformPoint(anchor) : anchor;
    } else {
        connectedWorld.setOrigin(
            ToBt(s.bodyB ? s.bodyB->transform().TransformPoint(joint.connectedAnchor)
                         : joint.connectedAnchor));
    }
    btRigidBody& rbA = *StateOf(a).body;
    btRigidBody& rbB = s.bodyB ? *StateOf(*s.bodyB).body : btTypedConstraint::getFixedBody();
    // Bullet's body frames sit at the centre of mass, not at the transform's origin, so the joint
    // frames are made relative to the bodies' Bullet poses.
    s.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        rbA, rbB, rbA.getWorldTransform().inverse() * jointWorld,
        rbB.getWorldTransform().inverse() * connectedWorld, RO_XYZ);
    s.constraint->setJointFeedback(&s.feedback);
    s.constraint->enableFeedback(true);
    s.constraint->setOverrideNumSolverIterations(a.solverIterations * kSweepsPerIteration);
    ConfigureJoint(joint, *s.constraint);
    BuildJointKey(joint, s.key);
    // Bullet's flag disables collisions between the linked bodies, hence the negation. It is read
    // only on adding, which is why enableCollision belongs to the frame key.
    impl_->world.addConstraint(s.constraint.get(), !joint.enableCollision);
    s.dirty = false;
    s.force = Vector3();
    s.torque = Vector3();
    rbA.activate(true);
}

void PhysicsWorld::CheckJointBreaks() {
    for (Joint* joint : impl_->joints) {
        auto& s = StateOf(*joint);
        if (!s.constraint) {
            continue;
        }
        const btRigidBody& rbA = *StateOf(*s.bodyA).body;
        const btVector3 force = s.feedback.m_appliedForceBodyA;
        // Bullet reports torque about the centre of mass; subtracting the lever arm crossed with
        // the force moves it to the anchor. With the anchor 1 along x and a force of 10 along y, a
        // reported torque of 10 about z becomes 0: the load is a pure pull at the anchor.
        const btVector3 anchor =
            rbA.getWorldTransform() * s.constraint->getFrameOffsetA().getOrigin();
        const btVector3 torque =
            s.feedback.m_appliedTorqueBodyA - (anchor - rbA.getCenterOfMassPosition()).cross(force);
        s.force = FromBt(force);
        s.torque = FromBt(torque);
        // A threshold of 0 or less breaks at this step even without load, which a joint
        // between two kinematic bodies (never solved) would otherwise never reach.
        const bool unbreakable = joint->breakForce > 0.0f && joint->breakTorque > 0.0f;
        if (!unbreakable || force.length() > joint->breakForce ||
            torque.length() > joint->breakTorque) {
            impl_->world.removeConstraint(s.constraint.get());
            s.constraint.reset();
            // Keeps SyncJoint from rebuilding the constraint before the joint is destroyed. The
            // break is only queued here, so no callback can change the joint list during this
            // loop.
            s.broken = true;
            impl_->breaks.push_back({Ref<Joint>(joint), joint->breakForce});
        }
    }
}

void PhysicsWorld::ClearJointFeedback() {
    // Bullet writes the feedback only of the joints it solves; a joint left out of a step
    // (both bodies kinematic or asleep) reports no load rather than its last one.
    for (const Joint* joint : impl_->joints) {
        auto& s = StateOf(*joint);
        s.feedback.m_appliedForceBodyA.setZero();
        s.feedback.m_appliedTorqueBodyA.setZero();
        s.feedback.m_appliedForceBodyB.setZero();
        s.feedback.m_appliedTorqueBodyB.setZero();
    }
}

void PhysicsWorld::ProjectJoints() {
    for (const Joint* joint : impl_->joints) {
        const auto& s = StateOf(*joint);
        if (s.constraint && joint->Project(*s.constraint)) {
            impl_->world.updateSingleAabb(&s.constraint->getRigidBodyA());
        }
    }
}

void PhysicsWorld::DeliverJointBreaks() {
    // Taking the queue first means a break recorded during a callback waits for the next delivery
    // instead of altering the list being walked.
    auto breaks = std::move(impl_->breaks);
    impl_->breaks.clear();
    for (const JointBreak& broken : breaks) {
        Joint* joint = broken.joint.get();
        if (!joint) {
            continue;
        }
        // Callbacks may add or destroy components, so the receivers are gathered beforehand as
        // Refs and each is looked up again just before its call.
        std::vector<Ref<Component>> receivers;
        for (const auto& component : joint->sceneObject().components()) {
            receivers.emplace_back(component.get());
        }
        for (const Ref<Component>& ref : receivers) {
            if (Component* receiver = ref.get(); receiver && Receives(*receiver)) {
                Scene::Call(*receiver, "OnJointBreak",
                            [&] { receiver->OnJointBreak(broken.breakForce); });
            }
        }
        // A callback may already have destroyed the joint, so it is looked up once more.
        if (Joint* still = broken.joint.get()) {
            still->scene().Destroy(*still);
        }
    }
}

} // namespace engine
