/*
 * Applies per-axis joint settings to a Bullet six-axis constraint in which body A is this object's
 * body and B the connected one. Configure supplies the limits, Drive adds torque ahead of the
 * solver, and Project puts A back after the step if it strayed. Both work on joint frames, each a
 * body's world transform times its frame offset. Project takes its limits from the constraint, so
 * it sees what was last configured there.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math/Mathf.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/detail/Access.h"

namespace engine {
namespace {

// Bullet's middle Euler axis cannot pass +-90 degrees.
constexpr float kMiddleAxisLimit = 89.0f;

// contactDistance is left out: Configure never reads it, so a change to it need not reconfigure
// the constraint.
void AppendLimit(std::vector<float>& key, const SoftJointLimit& limit) {
    key.insert(key.end(), {limit.limit, limit.bounciness});
}

void AppendDrive(std::vector<float>& key, const JointDrive& drive) {
    key.insert(key.end(), {drive.positionSpring, drive.positionDamper, drive.maximumForce});
}

// Implicit drive torque along one axis: the torque that, held over the step,
// leaves the spring and damper satisfied at the step's end. Stable at any
// stiffness, unlike an explicit spring (k e - d w), which blows up once d dt / I
// passes 2. `inverseInertia` is the pair's about the axis.
float DriveTorque(const JointDrive& drive, float error, float spin, float inverseInertia,
                  float step) {
    // Negative gains would push away from the target: they count as 0.
    const float k = std::max(drive.positionSpring, 0.0f);
    // Solves T = k (e - h w') - d w' with the end-of-step spin w' = w + h T / I, which puts d + h
    // k in front of the spin. With k = 100, d = 10, e = 0.1, no spin, inverse inertia 1 and h =
    // 0.02, soft is 12 and the torque 10 / 1.24, about 8.06.
    const float soft = std::max(drive.positionDamper, 0.0f) + step * k;
    return (k * error - soft * spin) / (1.0f + step * soft * inverseInertia);
}

// Caps below 0 count as 0.
float Clamp(float value, float limit) {
    const float cap = std::max(limit, 0.0f);
    return std::clamp(value, -cap, cap);
}

// Shortens v but keeps its direction: (0, 3, 4) with a limit of 2 becomes (0, 1.2, 1.6). A zero
// vector fails the comparison even at cap 0, so nothing divides by zero.
btVector3 ClampLength(const btVector3& v, float limit) {
    const float cap = std::max(limit, 0.0f);
    const float length = v.length();
    return length > cap ? v * (cap / length) : v;
}

bool Active(const JointDrive& drive) {
    return drive.positionSpring > 0.0f || drive.positionDamper > 0.0f;
}

// Rotation vector (axis times angle in radians) of the shortest turn from `from` to `to`.
btVector3 RotationVector(const btQuaternion& from, const btQuaternion& to) {
    btQuaternion delta = to * from.inverse();
    // q and -q are the same rotation, but getAngle reads w < 0 as a turn beyond 180 degrees. A 270
    // degree turn about x has w = -0.71; negated, it is 90 degrees about -x.
    if (delta.w() < 0.0f) {
        delta = -delta;
    }
    const float angle = delta.getAngle();
    return angle > 1e-7f ? delta.getAxis() * angle : btVector3(0, 0, 0);
}

// Bullet's relative joint rotation for Euler angles in its RO_XYZ order.
btMatrix3x3 EulerXYZ(const btVector3& angles) {
    return btMatrix3x3(btQuaternion(btVector3(1, 0, 0), angles.x()) *
                       btQuaternion(btVector3(0, 1, 0), angles.y()) *
                       btQuaternion(btVector3(0, 0, 1), angles.z()));
}

// Puts body A at the pose whose joint frame is `jointFrame`, moving with B.
void TeleportA(btGeneric6DofSpring2Constraint& c, const btTransform& jointFrame) {
    btRigidBody& a = c.getRigidBodyA();
    const btRigidBody& b = c.getRigidBodyB();
    // The joint frame is pose · offsetA, so undoing the offset gives the pose.
    const btTransform pose = jointFrame * c.getFrameOffsetA().inverse();
    a.setWorldTransform(pose);
    // Bullet fills motion states from the interpolation transform, which would otherwise still
    // carry the old pose.
    a.setInterpolationWorldTransform(pose);
    // B's velocity at A's new position, spin included, so A does not leave it again at its old
    // speed.
    a.setLinearVelocity(b.getVelocityInLocalPoint(pose.getOrigin() - b.getCenterOfMassPosition()));
    a.setAngularVelocity(b.getAngularVelocity());
    c.calculateTransforms();
}

} // namespace

const TypeInfo& ConfigurableJoint::StaticType() {
    static const TypeInfo& type = DefineComponent<ConfigurableJoint, Joint>(
        "ConfigurableJoint", [](TypeBuilder<ConfigurableJoint>& t) {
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
                .Field("projectionAngle", &J::projectionAngle)
                .Field("inSolver", &J::inSolver);
        });
    return type;
}

// Ranges are written whatever the motion is; the motion stored beside them tells whether they
// apply. A negative linear limit counts as 0.
void ConfigurableJoint::Configure(JointLimits& limits) const {
    const float linear = std::max(linearLimit.limit, 0.0f);
    const ConfigurableJointMotion linearMotions[3] = {xMotion, yMotion, zMotion};
    for (std::size_t i = 0; i < 3; ++i) {
        limits[i] = {linearMotions[i], -linear, linear, linearLimit.bounciness};
    }
    const float d2r = Mathf::Deg2Rad;
    limits[3] = {angularXMotion, lowAngularXLimit.limit * d2r, highAngularXLimit.limit * d2r,
                 lowAngularXLimit.bounciness};
    // fabs keeps low <= high for a negative limit. A limit of 120 degrees is cut to 89, giving
    // about ±1.553 rad.
    const float y = std::min(std::fabs(angularYLimit.limit), kMiddleAxisLimit) * d2r;
    limits[4] = {angularYMotion, -y, y, angularYLimit.bounciness};
    const float z = std::fabs(angularZLimit.limit) * d2r;
    limits[5] = {angularZMotion, -z, z, angularZLimit.bounciness};
}

Vector3 ConfigurableJoint::AngularOffset(const Quaternion& relative) const {
    const btGeneric6DofSpring2Constraint* c = detail::StateOf(*this).constraint.get();
    if (!c) {
        return Vector3();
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
    // The same product as for the target, with Qa⁻¹ · Qb in place of relative⁻¹, so a body already
    // at `relative` gets a zero offset.
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(faInverse * a.transpose() * b * fb, current);
    return bt::FromBt(target - current);
}

void ConfigurableJoint::Drive(btGeneric6DofSpring2Constraint& c, float step) const {
    const bool slerp = rotationDriveMode == RotationDriveMode::Slerp;
    if (slerp ? !Active(slerpDrive) : !Active(angularXDrive) && !Active(angularYZDrive)) {
        return;
    }
    btRigidBody& a = c.getRigidBodyA();
    btRigidBody& b = c.getRigidBodyB();
    if (!a.isActive()) {
        return; // asleep at its target; a new target wakes it
    }
    const btTransform frameA = a.getWorldTransform() * c.getFrameOffsetA();
    const btQuaternion wanted = (b.getWorldTransform() * c.getFrameOffsetB()).getRotation() *
                                bt::ToBt(targetRotation.normalized());
    const btVector3 error = RotationVector(frameA.getRotation(), wanted);
    const btVector3 spin = a.getAngularVelocity() - b.getAngularVelocity();
    const ConfigurableJointMotion motions[3] = {angularXMotion, angularYMotion, angularZMotion};
    float torque[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        const btVector3 worldAxis = frameA.getBasis().getColumn(i);
        // How readily the pair turns about this axis: n · I⁻¹n summed over both bodies. A body
        // with zero inverse inertia adds nothing.
        const float inverseInertia = worldAxis.dot(a.getInvInertiaTensorWorld() * worldAxis) +
                                     worldAxis.dot(b.getInvInertiaTensorWorld() * worldAxis);
        if (motions[i] == ConfigurableJointMotion::Locked || inverseInertia <= 0.0f) {
            continue;
        }
        const JointDrive& drive = slerp ? slerpDrive : i == 0 ? angularXDrive : angularYZDrive;
        torque[i] =
            DriveTorque(drive, error.dot(worldAxis), spin.dot(worldAxis), inverseInertia, step);
    }
    // Each drive's torque is capped at its maximumForce; YZ and slerp as a vector.
    btVector3 local(torque[0], torque[1], torque[2]);
    // Capping the vector keeps the pull's direction: three torques of 10 N·m under a cap of 10
    // become about 5.77 each.
    if (slerp) {
        local = ClampLength(local, slerpDrive.maximumForce);
    } else {
        // x is zeroed so that it does not use up the YZ cap; it has its own below.
        const btVector3 yz =
            ClampLength(btVector3(0, local.y(), local.z()), angularYZDrive.maximumForce);
        local = btVector3(Clamp(local.x(), angularXDrive.maximumForce), yz.y(), yz.z());
    }
    const btVector3 world = frameA.getBasis() * local;
    a.applyTorque(world);
    if (b.getInvMass() > 0.0f) {
        b.applyTorque(-world);
    }
}

// Corrects rotation before position, because the linear offset is measured in A's joint frame,
// which the rotation changes. TeleportA refreshes the cached frames, so the second pass sees the
// corrected pose.
bool ConfigurableJoint::Project(btGeneric6DofSpring2Constraint& c) const {
    if (projectionMode == JointProjectionMode::None || !c.getRigidBodyA().isActive()) {
        return false;
    }
    bool moved = false;
    c.calculateTransforms();
    // Angular: Bullet's Euler angles (B relative to A), clamped into the limits.
    btVector3 angles(c.getAngle(0), c.getAngle(1), c.getAngle(2));
    btVector3 allowed = angles;
    for (int i = 0; i < 3; ++i) {
        const btRotationalLimitMotor2& limit = *c.getRotationalLimitMotor(i);
        // Bullet marks a free axis by a low limit above the high one; such an axis keeps its
        // angle.
        if (limit.m_loLimit <= limit.m_hiLimit) {
            allowed[i] = std::clamp(angles[i], limit.m_loLimit, limit.m_hiLimit);
        }
    }
    const btTransform& frameB = c.getCalculatedTransformB();
    const btQuaternion current = c.getCalculatedTransformA().getRotation();
    // The frames satisfy B = A · E, so the A that gives the allowed angles is B · E⁻¹. With 45
    // degrees on one axis limited to ±30 and the others within limits, the target is 15 degrees
    // away.
    btQuaternion target;
    (frameB.getBasis() * EulerXYZ(allowed).inverse()).getRotation(target);
    // A shortest angle is at most 180 degrees, so the default projectionAngle of 180 leaves the
    // rotation alone.
    if (current.angleShortestPath(target) > std::max(projectionAngle, 0.0f) * Mathf::Deg2Rad) {
        TeleportA(c, btTransform(target, c.getCalculatedTransformA().getOrigin()));
        moved = true;
    }
    // Linear: B's anchor in A's joint frame, clamped into the limits.
    const btTransform& frameA = c.getCalculatedTransformA();
    const btVector3 offset =
        frameA.getBasis().transpose() * (frameB.getOrigin() - frameA.getOrigin());
    const btTranslationalLimitMotor2& limits = *c.getTranslationalLimitMotor();
    btVector3 kept = offset;
    for (int i = 0; i < 3; ++i) {
        if (limits.m_lowerLimit[i] <= limits.m_upperLimit[i]) {
            kept[i] = std::clamp(offset[i], limits.m_lowerLimit[i], limits.m_upperLimit[i]);
        }
    }
    // An offset of 0.8 on an axis limited to ±0.5 is kept as 0.5; the excess of 0.3 passes the
    // default distance of 0.1.
    if ((offset - kept).length() > std::max(projectionDistance, 0.0f)) {
        // B's origin minus the kept offset is where A's frame must sit for the new offset to equal
        // `kept`.
        TeleportA(c,
                  btTransform(frameA.getRotation(), frameB.getOrigin() - frameA.getBasis() * kept));
        moved = true;
    }
    return moved;
}

// Appends 30 floats in a fixed order, 11 here, then 5 limits of 2 and 3 drives of 3, so entries
// line up between keys. Projection fields are absent; Project reads them afresh.
void ConfigurableJoint::AppendKey(std::vector<float>& key) const {
    key.insert(key.end(), {static_cast<float>(xMotion), static_cast<float>(yMotion),
                           static_cast<float>(zMotion), static_cast<float>(angularXMotion),
                           static_cast<float>(angularYMotion), static_cast<float>(angularZMotion),
                           static_cast<float>(rotationDriveMode), targetRotation.x,
                           targetRotation.y, targetRotation.z, targetRotation.w});
    for (const SoftJointLimit* limit :
         {&linearLimit, &lowAngularXLimit, &highAngularXLimit, &angularYLimit, &angularZLimit}) {
        AppendLimit(key, *limit);
    }
    for (const JointDrive* drive : {&angularXDrive, &angularYZDrive, &slerpDrive}) {
        AppendDrive(key, *drive);
    }
}

} // namespace engine
