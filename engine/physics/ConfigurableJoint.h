#pragma once
// A joint with per-axis motion (locked, limited, free) along and around the
// joint frame (x = axis, y = secondaryAxis made orthogonal, z = x × y) and an
// angular drive towards `targetRotation`: the wanted rotation of this body's
// joint frame relative to its rest pose against the connected body.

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

    void Configure(btGeneric6DofSpring2Constraint& constraint) const override;
    Vector3 secondAxis() const override { return secondaryAxis; }
    void AppendKey(std::vector<float>& key) const override;
};

} // namespace engine
