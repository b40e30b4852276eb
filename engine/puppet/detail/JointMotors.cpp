#include "engine/puppet/detail/JointMotors.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/detail/Access.h"

namespace engine::detail {
namespace {

bool Unlocked(const ConfigurableJoint& joint, int axis) {
    const ConfigurableJointMotion motions[3] = {joint.angularXMotion, joint.angularYMotion,
                                                joint.angularZMotion};
    return motions[axis] != ConfigurableJointMotion::Locked;
}

void SetMotor(btGeneric6DofSpring2Constraint& c, int axis, float speed, float torque) {
    c.enableMotor(3 + axis, true);
    c.setServo(3 + axis, false);
    c.setTargetVelocity(3 + axis, speed);
    c.setMaxMotorForce(3 + axis, torque);
}

} // namespace

void DriveTowards(ConfigurableJoint& joint, const Quaternion& relative,
                  const MotorCommand& command) {
    btGeneric6DofSpring2Constraint* c = StateOf(joint).constraint.get();
    if (!c) {
        return;
    }
    // Bullet measures the connected frame in this body's frame, Fa⁻¹ · Qa⁻¹ · Qb · Fb,
    // as Euler angles; the wanted angles are those of Fa⁻¹ · relative⁻¹ · Fb.
    // Rotation matrices only: cheaper than Bullet's full recalculation of the joint.
    const btMatrix3x3 faInverse = c->getFrameOffsetA().getBasis().transpose();
    const btMatrix3x3& fb = c->getFrameOffsetB().getBasis();
    const btMatrix3x3 a = c->getRigidBodyA().getWorldTransform().getBasis();
    const btMatrix3x3& b = c->getRigidBodyB().getWorldTransform().getBasis();
    btVector3 target;
    btVector3 current;
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(
        faInverse * btMatrix3x3(bt::ToBt(relative).normalized()).transpose() * fb, target);
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(faInverse * a.transpose() * b * fb, current);
    for (int axis = 0; axis < 3; ++axis) {
        if (!Unlocked(joint, axis)) {
            continue;
        }
        const float error = target[axis] - current[axis];
        const float speed = std::clamp(command.gain * error, -command.maxSpeed, command.maxSpeed);
        SetMotor(*c, axis, speed, command.maxTorque);
    }
}

void HoldStill(ConfigurableJoint& joint, float torque) {
    btGeneric6DofSpring2Constraint* c = StateOf(joint).constraint.get();
    if (!c) {
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (Unlocked(joint, axis)) {
            SetMotor(*c, axis, 0.0f, torque);
        }
    }
}

void SetSolverEnabled(ConfigurableJoint& joint, bool enabled) {
    if (btGeneric6DofSpring2Constraint* c = StateOf(joint).constraint.get()) {
        c->setEnabled(enabled);
    }
}

} // namespace engine::detail
