#pragma once
// A joint with per-axis motion (locked, limited, free) along and around the
// joint frame (x = axis, y = secondaryAxis made orthogonal, z = x × y) and an
// angular drive towards `targetRotation`: the wanted rotation of this body's
// joint frame relative to its rest pose against the connected body.
//
// Drives: a torque of spring × angle error − damper × relative spin about each
// free or limited axis of this body's joint frame, solved implicitly over the
// step (stable at any stiffness), applied equal and opposite to the two bodies.
// XYAndZ: angularXDrive about x, angularYZDrive about y and z; Slerp:
// slerpDrive about all three. Each drive's torque is capped at its
// maximumForce (the YZ and slerp torques as a vector).
//
// Projection (PositionAndRotation): after each step, when the joint's angular
// error beyond its locks and limits exceeds projectionAngle, or its linear error
// exceeds projectionDistance, this body is put back onto the nearest allowed
// pose and given the connected body's velocity at its position.

#include "engine/core/math/Quaternion.h"
#include "engine/physics/Joint.h"

namespace engine {

class ConfigurableJoint : public Joint {
    ENGINE_COMPONENT(ConfigurableJoint, Joint)
public:
    Vector3 secondaryAxis = Vector3::up();
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit;       // metres from the rest position, each limited axis
    SoftJointLimit lowAngularXLimit;  // degrees
    SoftJointLimit highAngularXLimit; // degrees
    SoftJointLimit angularYLimit;     // degrees, symmetric
    SoftJointLimit angularZLimit;     // degrees, symmetric
    Quaternion targetRotation;
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    JointDrive slerpDrive;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f; // metres
    float projectionAngle = 180.0f;  // degrees

    // Velocity motors about the joint frame's x, y and z (off until set), and
    // whether the solver runs the joint at all (off: it keeps its rest frames
    // but holds nothing). Both outlast rebuilds of the joint, as when a body's
    // shape changes.
    std::array<JointMotor, 3> angularMotors;
    bool inSolver = true;

    // Per-axis angles (radians, about the joint frame's x, y, z in the order the
    // motors turn) from this body's present rotation against the connected
    // body to `relative` (world rotations: Qconnected⁻¹ · Qthis); zero while
    // the joint is not built.
    Vector3 AngularOffset(const Quaternion& relative) const;

    void Configure(JointLimits& limits) const override;
    Vector3 secondAxis() const override { return secondaryAxis; }
    void AppendKey(std::vector<float>& key) const override;
    bool InSolver() const override { return inSolver; }
    const std::array<JointMotor, 3>* AngularMotors() const override { return &angularMotors; }

private:
    void Drive(btGeneric6DofSpring2Constraint& constraint, float step) const override;
    bool Project(btGeneric6DofSpring2Constraint& constraint) const override;
};

} // namespace engine
