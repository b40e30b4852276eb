/*
 * Sets a joint's angular motors, either to turn towards a pose or to resist turning. Both ways
 * write only the unlocked axes and leave the motors of locked ones as they were.
 */
#include "engine/puppet/detail/JointMotors.h"

#include <algorithm>

namespace engine::detail {
namespace {

bool Unlocked(const ConfigurableJoint& joint, std::size_t axis) {
    const ConfigurableJointMotion motions[3] = {joint.angularXMotion, joint.angularYMotion,
                                                joint.angularZMotion};
    return motions[axis] != ConfigurableJointMotion::Locked;
}

} // namespace

void DriveTowards(ConfigurableJoint& joint, const Quaternion& relative,
                  const MotorCommand& command) {
    const Vector3 error = joint.AngularOffset(relative);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (Unlocked(joint, axis)) {
            // With gain 10 and cap 10, an error of 0.5 rad asks for 5 rad/s, while 2 rad is cut
            // from 20 to 10. The cap must not be negative, or std::clamp gets crossed bounds.
            const float speed = std::clamp(command.gain * error[static_cast<int>(axis)],
                                           -command.maxSpeed, command.maxSpeed);
            joint.angularMotors[axis] = {true, speed, command.maxTorque};
        }
    }
}

void HoldStill(ConfigurableJoint& joint, float torque) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (Unlocked(joint, axis)) {
            // A target speed of 0 makes the motor a brake.
            joint.angularMotors[axis] = {true, 0.0f, torque};
        }
    }
}

} // namespace engine::detail
