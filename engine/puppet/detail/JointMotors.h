#pragma once
// The puppet's access to the Bullet constraint behind a ConfigurableJoint:
// velocity-capped angular motors, which the solver applies inside the joint
// (a stiff pose stays stable, the speed cap keeps a resurrection from
// whipping), and switching the constraint off without losing its rest frames
// (a re-enabled Joint component is rebuilt from the current pose, which would
// move its rest pose).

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
// Qconnected⁻¹ · Qthis). Does nothing while the constraint is not built.
void DriveTowards(ConfigurableJoint& joint, const Quaternion& relative,
                  const MotorCommand& command);
// Holds the unlocked angular axes still with at most `torque` N·m (limp friction).
void HoldStill(ConfigurableJoint& joint, float torque);
// Keeps the constraint in the world but out of the solver (or back in it).
void SetSolverEnabled(ConfigurableJoint& joint, bool enabled);

} // namespace engine::detail
