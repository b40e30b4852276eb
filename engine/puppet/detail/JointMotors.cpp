#include "engine/puppet/detail/JointMotors.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/detail/PhysicsState.h"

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
    btGeneric6DofSpring2Constraint* c = joint.state().constraint.get();
    if (!c) {
        return;
    }
    // Bullet measures the connected frame in this body's frame: Fa⁻¹ · Qa⁻¹ · Qb · Fb,
    // so the wanted angles are the Euler angles of Fa⁻¹ · relative⁻¹ · Fb.
    const btQuaternion fa = c->getFrameOffsetA().getRotation();
    const btQuaternion fb = c->getFrameOffsetB().getRotation();
    const btQuaternion wanted = fa.inverse() * bt::ToBt(relative).inverse() * fb;
    btVector3 target;
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(wanted.normalized()), target);
    c->calculateTransforms();
    for (int axis = 0; axis < 3; ++axis) {
        if (!Unlocked(joint, axis)) {
            continue;
        }
        const float error = target[axis] - c->getAngle(axis);
        const float speed = std::clamp(command.gain * error, -command.maxSpeed, command.maxSpeed);
        SetMotor(*c, axis, speed, command.maxTorque);
    }
}

void HoldStill(ConfigurableJoint& joint, float torque) {
    btGeneric6DofSpring2Constraint* c = joint.state().constraint.get();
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
    if (btGeneric6DofSpring2Constraint* c = joint.state().constraint.get()) {
        c->setEnabled(enabled);
    }
}

} // namespace engine::detail
