#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math/Mathf.h"
#include "engine/physics/BulletConvert.h"

namespace engine {
namespace {

// Bullet's middle Euler axis cannot pass +-90 degrees.
constexpr float kMiddleAxisLimit = 89.0f;

void SetMotion(btGeneric6DofSpring2Constraint& c, int axis, ConfigurableJointMotion motion, float low, float high,
               float bounce) {
    switch (motion) {
    case ConfigurableJointMotion::Locked:
        c.setLimit(axis, 0.0f, 0.0f);
        break;
    case ConfigurableJointMotion::Limited:
        c.setLimit(axis, low, high);
        c.setBounce(axis, bounce);
        break;
    case ConfigurableJointMotion::Free:
        c.setLimit(axis, 1.0f, -1.0f);
        break;
    }
}

void SetDrive(btGeneric6DofSpring2Constraint& c, int axis, const JointDrive& drive, float target) {
    const bool on = drive.positionSpring > 0.0f || drive.positionDamper > 0.0f;
    c.enableSpring(axis, on);
    if (on) {
        c.setStiffness(axis, drive.positionSpring);
        c.setDamping(axis, drive.positionDamper);
        c.setEquilibriumPoint(axis, target);
    }
}

void AppendLimit(std::vector<float>& key, const SoftJointLimit& limit) {
    key.insert(key.end(), {limit.limit, limit.bounciness});
}

void AppendDrive(std::vector<float>& key, const JointDrive& drive) {
    key.insert(key.end(), {drive.positionSpring, drive.positionDamper, drive.maximumForce});
}

} // namespace

const TypeInfo& ConfigurableJoint::StaticType() {
    static const TypeInfo& type =
        DefineComponent<ConfigurableJoint, Joint>("ConfigurableJoint", [](TypeBuilder<ConfigurableJoint>& t) {
            using J = ConfigurableJoint;
            t.Field("secondaryAxis", &J::secondaryAxis)
                .Field("xMotion", &J::xMotion)
                .Field("yMotion", &J::yMotion)
                .Field("zMotion", &J::zMotion)
                .Field("angularXMotion", &J::angularXMotion)
                .Field("angularYMotion", &J::angularYMotion)
                .Field("angularZMotion", &J::angularZMotion)
                .Field("linearLimit", &J::linearLimit)
                .Field("lowAngularXLimit", &J::lowAngularXLimit)
                .Field("highAngularXLimit", &J::highAngularXLimit)
                .Field("angularYLimit", &J::angularYLimit)
                .Field("angularZLimit", &J::angularZLimit)
                .Field("targetRotation", &J::targetRotation)
                .Field("angularXDrive", &J::angularXDrive)
                .Field("angularYZDrive", &J::angularYZDrive)
                .Field("slerpDrive", &J::slerpDrive)
                .Field("rotationDriveMode", &J::rotationDriveMode)
                .Field("projectionMode", &J::projectionMode)
                .Field("projectionDistance", &J::projectionDistance)
                .Field("projectionAngle", &J::projectionAngle);
        });
    return type;
}

void ConfigurableJoint::Configure(btGeneric6DofSpring2Constraint& c) const {
    const float linear = std::max(linearLimit.limit, 0.0f);
    const ConfigurableJointMotion linearMotions[3] = {xMotion, yMotion, zMotion};
    for (int i = 0; i < 3; ++i) {
        SetMotion(c, i, linearMotions[i], -linear, linear, linearLimit.bounciness);
    }
    const float d2r = Mathf::Deg2Rad;
    SetMotion(c, 3, angularXMotion, lowAngularXLimit.limit * d2r, highAngularXLimit.limit * d2r,
              lowAngularXLimit.bounciness);
    const float y = std::min(std::fabs(angularYLimit.limit), kMiddleAxisLimit) * d2r;
    SetMotion(c, 4, angularYMotion, -y, y, angularYLimit.bounciness);
    const float z = std::fabs(angularZLimit.limit) * d2r;
    SetMotion(c, 5, angularZMotion, -z, z, angularZLimit.bounciness);
    // The drive's rest angles are the Euler angles Bullet itself would measure
    // with this body's joint frame at the target against the connected frame.
    const btTransform bodyB = c.getRigidBodyB().getWorldTransform();
    const btTransform target(bt::ToBt(targetRotation.normalized()));
    c.calculateTransforms(bodyB * c.getFrameOffsetB() * target * c.getFrameOffsetA().inverse(), bodyB);
    const btVector3 euler(c.getAngle(0), c.getAngle(1), c.getAngle(2));
    c.calculateTransforms();
    const bool slerp = rotationDriveMode == RotationDriveMode::Slerp;
    SetDrive(c, 3, slerp ? slerpDrive : angularXDrive, euler.x());
    SetDrive(c, 4, slerp ? slerpDrive : angularYZDrive, euler.y());
    SetDrive(c, 5, slerp ? slerpDrive : angularYZDrive, euler.z());
}

void ConfigurableJoint::AppendKey(std::vector<float>& key) const {
    key.insert(key.end(), {static_cast<float>(xMotion), static_cast<float>(yMotion), static_cast<float>(zMotion),
                           static_cast<float>(angularXMotion), static_cast<float>(angularYMotion),
                           static_cast<float>(angularZMotion), static_cast<float>(rotationDriveMode),
                           targetRotation.x, targetRotation.y, targetRotation.z, targetRotation.w});
    for (const SoftJointLimit* limit :
         {&linearLimit, &lowAngularXLimit, &highAngularXLimit, &angularYLimit, &angularZLimit}) {
        AppendLimit(key, *limit);
    }
    for (const JointDrive* drive : {&angularXDrive, &angularYZDrive, &slerpDrive}) {
        AppendDrive(key, *drive);
    }
}

} // namespace engine
