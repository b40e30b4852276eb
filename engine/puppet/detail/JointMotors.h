#pragma once
// The puppet's muscle laws on a ConfigurableJoint's angular motors: a target
// speed proportional to the pose error, capped (the speed cap keeps a
// resurrection from whipping), with the muscle's strength as the torque cap.

#include "engine/core/math/Quaternion.h"
#include "engine/physics/ConfigurableJoint.h"

namespace engine::detail {

struct MotorCommand {
    float gain = 10.0f;     // 1/s: target speed per radian of error
    float maxSpeed = 10.0f; // rad/s
    float maxTorque = 0.0f; // N·m
};

// Drives the joint's unlocked angular axes so that this body's rotation
// relative to the connected body approaches `relative` (world rotations
// Qconnected⁻¹ · Qthis).
void DriveTowards(ConfigurableJoint& joint, const Quaternion& relative,
                  const MotorCommand& command);
// Holds the unlocked angular axes still with at most `torque` N·m (limp friction).
void HoldStill(ConfigurableJoint& joint, float torque);

} // namespace engine::detail
