/*
 * Drives a ragdoll after an animated skeleton: joint motors turn each part towards its bone's
 * rotation relative to the parent's bone, and a height spring on the root carries the body's
 * weight. Start binds the parts to the bones, and every FixedUpdate then advances the blends,
 * reads the bone targets, drives the joints and pins the root. Kill and Resurrect only set a blend
 * target and rate; both muscle and pin strength follow that blend. While kinematic, the parts
 * follow the pivot instead and no forces are applied.
 */
#include "engine/puppet/Puppet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/puppet/detail/JointMotors.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Root pin: the solver cannot pass a standing body's weight down the leg
// joints to the ground (ankles stretch, feet sink), so the pelvis carries it:
// a critically damped height spring that also bears the weight, damping of
// horizontal sliding, and an uprighting torque soft enough for light parts.
constexpr float kPinFrequency = 5.0f; // rad/s
// Shared by the height spring and the uprighting torque; 1 is critical damping, the fastest return
// without overshoot.
constexpr float kPinDampingRatio = 1.0f;
constexpr float kHorizontalDamping = 3.0f; // 1/s, times the support mass
constexpr float kUprightInertia = 5.0f;    // kg·m², effective inertia of the uprighting law
constexpr float kUprightFrequency = 5.0f;  // rad/s
// How far below the pelvis ground still carries it, in standing heights.
constexpr float kGroundReach = 1.5f;
constexpr int kGroundProbeSteps = 5;
constexpr float kMaxUprightTorque = 600.0f; // N·m

// Flattens both ends of a linear ramp so strength starts and stops changing gently: 0.25 becomes
// 0.156, 0.5 stays 0.5.
float Eased(float t) {
    return Mathf::SmoothStep(0.0f, 1.0f, t);
}

// Rotation from `from` to `to` as an axis times its angle in radians (world).
Vector3 RotationError(const Quaternion& from, const Quaternion& to) {
    Quaternion delta = (to * Quaternion::Inverse(from)).normalized();
    // A quaternion and its negative are the same rotation; the one with positive w is the shorter
    // way round. A 270 degree turn thus becomes 90 degrees the other way, and the angle never
    // exceeds pi.
    if (delta.w < 0.0f) {
        delta = Quaternion(-delta.x, -delta.y, -delta.z, -delta.w);
    }
    const Vector3 axis(delta.x, delta.y, delta.z);
    const float sine = axis.magnitude();
    // For a tiny angle the sine of its half is the half itself, so doubling the axis part is
    // accurate and avoids dividing by zero.
    if (sine < 1e-6f) {
        return axis * 2.0f;
    }
    // The axis part has the length of the half angle's sine. For 90 degrees that is 0.707 with w
    // 0.707, so atan2 gives pi/4 and the result is an axis of length 1.571.
    return axis * (2.0f * std::atan2(sine, delta.w) / sine);
}

} // namespace

const TypeInfo& Puppet::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Puppet, Component>("Puppet", [](TypeBuilder<Puppet>& t) {
            using P = Puppet;
            t.Field("muscles", &P::muscles)
                .Field("muscleWeight", &P::muscleWeight)
                .Field("pinWeight", &P::pinWeight)
                .Field("muscleSpring", &P::muscleSpring)
                .Field("maxMuscleSpeed", &P::maxMuscleSpeed)
                .Field("jointFriction", &P::jointFriction)
                .Field("killDuration", &P::killDuration)
                .Field("resurrectDuration", &P::resurrectDuration)
                .Field("standUpDuration", &P::standUpDuration)
                .Field("explodeSpeed", &P::explodeSpeed)
                .Field("maxReleaseSpeed", &P::maxReleaseSpeed)
                .Field("pivot", &P::pivot)
                .Method("Kill", &P::Kill)
                .Method("Resurrect", &P::Resurrect);
        });
    return type;
}

// A weight of 0.8 halfway through a ramp gives 0.8 * 0.5 = 0.4. Clamping comes first, so a setting
// above 1 cannot delay the fade.
float Puppet::currentMuscleWeight() const {
    return Mathf::Clamp01(muscleWeight) * Eased(blend_);
}
float Puppet::currentPinWeight() const {
    return Mathf::Clamp01(pinWeight) * Eased(blend_);
}

float Puppet::supportMass() const {
    float mass = 0.0f;
    for (const Muscle& muscle : muscles) {
        if (Connected(muscle)) {
            mass += muscle.rigidbody->mass;
        }
    }
    return mass;
}

// --- state ------------------------------------------------------------------------

void Puppet::Kill() {
    // Also keeps a frozen puppet frozen: only a living one can be killed.
    if (state_ != PuppetState::Alive) {
        return;
    }
    state_ = PuppetState::Dead;
    blendTarget_ = 0.0f;
    // A duration of 0.5 s gives a rate of 2 per second. Rate 0 stands for no ramp, so the blend
    // has to jump here; AdvanceRamps would never move it.
    blendRate_ = killDuration > 0.0f ? 1.0f / killDuration : 0.0f;
    if (blendRate_ == 0.0f) {
        blend_ = 0.0f;
    }
}

void Puppet::Resurrect() {
    if (state_ == PuppetState::Alive) {
        return;
    }
    if (state_ == PuppetState::Frozen) {
        // Undoes the Sleep from Freeze, so that the parts take part in the simulation again.
        for (Muscle& muscle : muscles) {
            if (Connected(muscle)) {
                muscle.rigidbody->WakeUp();
            }
        }
    }
    state_ = PuppetState::Alive;
    blendTarget_ = 1.0f;
    blendRate_ = resurrectDuration > 0.0f ? 1.0f / resurrectDuration : 0.0f;
    if (blendRate_ == 0.0f) {
        blend_ = 1.0f;
    }
    // Makes PinRoot probe the ground on its next step, since the body may have moved far from the
    // last known height.
    grounded_ = false;
    if (!muscles.empty() && Connected(muscles[0])) {
        // The rise starts from where the pelvis lies now; PinRoot blends from this height to the
        // standing one as standUp_ goes from 0 to 1.
        lyingHeight_ = muscles[0].rigidbody->worldCenterOfMass().y;
        standUp_ = standUpDuration > 0.0f ? 0.0f : 1.0f;
    }
}

void Puppet::Freeze() {
    // Takes effect from any state and drops the blend at once instead of ramping it.
    state_ = PuppetState::Frozen;
    blend_ = 0.0f;
    blendTarget_ = 0.0f;
    for (Muscle& muscle : muscles) {
        if (Connected(muscle)) {
            muscle.rigidbody->Sleep();
        }
    }
}

void Puppet::AdvanceRamps(float dt) {
    // Clamped at the target in both directions, so a long step cannot overshoot and swing back.
    if (blend_ < blendTarget_) {
        blend_ = std::min(blendTarget_, blend_ + blendRate_ * dt);
    } else if (blend_ > blendTarget_) {
        blend_ = std::max(blendTarget_, blend_ - blendRate_ * dt);
    }
    // A Kill midway stops the rise where it is, as only a living puppet stands up.
    if (state_ == PuppetState::Alive && standUp_ < 1.0f) {
        standUp_ = std::min(1.0f, standUp_ + dt / standUpDuration);
    }
}

// --- disconnecting ----------------------------------------------------------------

void Puppet::DisconnectMuscleRecursive(int muscleIndex, MuscleDisconnectMode mode,
                                       bool deactivate) {
    if (muscleIndex < 0 || muscleIndex >= static_cast<int>(muscles.size())) {
        throw std::out_of_range("muscleIndex " + std::to_string(muscleIndex) + " is outside the " +
                                std::to_string(muscles.size()) + " muscles of " +
                                sceneObject().name());
    }
    // The root has no parent to be cut from, and the explosion below needs a parent index.
    if (muscleIndex == 0) {
        throw std::invalid_argument("muscleIndex 0 is the root of " + sceneObject().name() +
                                    " and has no joint to the rest");
    }
    Muscle& cut = muscles[static_cast<std::size_t>(muscleIndex)];
    // A second cut of the same muscle does nothing and raises no second event.
    if (cut.disconnected) {
        return;
    }
    if (ConfigurableJoint* joint = cut.joint.get()) {
        // Only the joint at the cut is disabled; the joints further down keep the severed limb in
        // one piece.
        joint->SetEnabled(false);
    }
    // Parents come first, so one pass finds the whole subtree.
    std::vector<Muscle*> subtree{&cut};
    // With parent indices -1, 0, 1, 2, 0, cutting muscle 2 marks 3 through its parent 2 and passes
    // over 4, whose parent 0 is unmarked.
    std::vector<bool> inSubtree(muscles.size(), false);
    inSubtree[static_cast<std::size_t>(muscleIndex)] = true;
    for (std::size_t i = static_cast<std::size_t>(muscleIndex) + 1; i < muscles.size(); ++i) {
        const int parent = muscles[i].parentIndex;
        if (parent >= 0 && inSubtree[static_cast<std::size_t>(parent)]) {
            inSubtree[i] = true;
            subtree.push_back(&muscles[i]);
        }
    }
    for (Muscle* muscle : subtree) {
        muscle->disconnected = true;
        // The inner joints lose their drive and keep only friction in proportion to the part's
        // mass. The cut joint is skipped, being disabled already.
        if (ConfigurableJoint* joint = muscle->joint.get(); joint && muscle != &cut) {
            detail::HoldStill(*joint,
                              jointFriction * (muscle->rigidbody ? muscle->rigidbody->mass : 0.0f));
        }
    }
    if (mode == MuscleDisconnectMode::Explode) {
        const Muscle& parent = muscles[static_cast<std::size_t>(cut.parentIndex)];
        const Vector3 from =
            parent.rigidbody ? parent.rigidbody->worldCenterOfMass() : transform().position();
        for (Muscle* muscle : subtree) {
            if (Rigidbody* body = muscle->rigidbody.get()) {
                const Vector3 away = body->worldCenterOfMass() - from;
                // A part almost exactly at the parent's centre has no usable direction away from
                // it, so it goes up.
                const Vector3 direction =
                    away.sqrMagnitude() > 1e-8f ? away.normalized() : Vector3::up();
                // A velocity change ignores mass, so light and heavy parts gain the same
                // explodeSpeed.
                body->AddForce(direction * explodeSpeed, ForceMode::VelocityChange);
            }
        }
    }
    if (deactivate) {
        for (Muscle* muscle : subtree) {
            if (Rigidbody* body = muscle->rigidbody.get()) {
                body->sceneObject().SetActive(false);
            }
        }
    }
    // Raised last, so listeners find the whole subtree marked, pushed and, if asked for,
    // deactivated.
    OnMuscleDisconnected.Invoke(cut);
}

// Compares by address and answers -1 for a foreign body, which is how GroundBelow tells ground
// from the puppet's own parts.
int Puppet::FindMuscleIndex(const Rigidbody& body) const {
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        if (muscles[i].rigidbody.get() == &body) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// --- kinematic carry --------------------------------------------------------------

Transform& Puppet::PivotTransform() {
    return pivot ? *pivot : transform();
}

void Puppet::SetKinematic(bool kinematic) {
    // Repeating the current setting must not take the offsets again in the middle of a carry.
    if (kinematic == kinematic_) {
        return;
    }
    kinematic_ = kinematic;
    if (!kinematic) {
        ReleaseCarry();
        return;
    }
    // Offsets are taken from the pivot's fresh pose each step, never
    // accumulated, so the carried parts cannot drift apart.
    const Transform& p = PivotTransform();
    const Quaternion inverse = Quaternion::Inverse(p.rotation());
    // Runs parallel to muscles: skipped parts keep a default entry so that the indices still
    // match.
    carry_.assign(muscles.size(), CarryOffset{});
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        Muscle& muscle = muscles[i];
        if (!Connected(muscle)) {
            continue;
        }
        // Position and rotation in the pivot's frame; FollowPivot applies the pivot's pose to them
        // again, which gives back the present pose as long as the pivot stays still.
        carry_[i] = {p.InverseTransformPoint(muscle.rigidbody->position()),
                     inverse * muscle.rigidbody->rotation()};
        muscle.rigidbody->isKinematic = true;
        if (ConfigurableJoint* joint = muscle.joint.get()) {
            // Out of the solver rather than disabled: a re-enabled Joint
            // component is rebuilt from the current pose, moving its rest pose.
            joint->inSolver = false;
        }
    }
}

void Puppet::FollowPivot() {
    const Transform& p = PivotTransform();
    const Quaternion rotation = p.rotation().normalized();
    // Bounded by both lists, because muscles can change in size after the offsets were taken.
    for (std::size_t i = 0; i < muscles.size() && i < carry_.size(); ++i) {
        Muscle& muscle = muscles[i];
        if (Connected(muscle) && muscle.rigidbody->isKinematic) {
            muscle.rigidbody->MovePosition(p.TransformPoint(carry_[i].position));
            muscle.rigidbody->MoveRotation(rotation * carry_[i].rotation);
        }
    }
}

void Puppet::ReleaseCarry() {
    // Collected first, since the common scale is known only after every part's speed has been seen
    // and the kinematic flag no longer marks the parts by then.
    std::vector<Rigidbody*> released;
    float fastest = 0.0f;
    for (Muscle& muscle : muscles) {
        if (!Connected(muscle) || !muscle.rigidbody->isKinematic) {
            continue;
        }
        Rigidbody& body = *muscle.rigidbody;
        fastest = std::max(fastest, body.velocity().magnitude());
        body.isKinematic = false;
        if (ConfigurableJoint* joint = muscle.joint.get()) {
            joint->inSolver = true;
        }
        released.push_back(&body);
    }
    carry_.clear();
    grounded_ = false; // carried elsewhere
    // One factor for every part keeps the carry's rigid velocity field.
    const float scale =
        fastest > maxReleaseSpeed && fastest > 0.0f ? maxReleaseSpeed / fastest : 1.0f;
    // With maxReleaseSpeed 4 and the fastest part at 12, the factor is 1/3 and a part at 6 leaves
    // at 2. Spin is scaled alike; below the limit the factor is 1.
    for (Rigidbody* body : released) {
        body->SetVelocity(body->velocity() * scale);
        body->SetAngularVelocity(body->angularVelocity() * scale);
    }
}

// --- each step ----------------------------------------------------------------------

void Puppet::Start() {
    Bind();
}

void Puppet::Bind() {
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        const Muscle& muscle = muscles[i];
        const std::string where = sceneObject().name() + " muscle " + std::to_string(i);
        if (!muscle.rigidbody) {
            throw std::invalid_argument(where + ": rigidbody is empty");
        }
        const int parent = muscle.parentIndex;
        // Muscle 3 may name 0, 1 or 2 as its parent. DisconnectMuscleRecursive relies on this
        // order to find a subtree in one pass.
        if (i == 0 ? parent != -1 : parent < 0 || parent >= static_cast<int>(i)) {
            throw std::invalid_argument(
                where + ": parentIndex " + std::to_string(parent) +
                " must be -1 on the first muscle and a lower index on the others");
        }
    }
    // The fixed turn between bone and body. With the bone at 90 degrees and the body at 120 about
    // the same axis it is 30, so when the bone moves to 100 TargetRotation asks for 130.
    for (Muscle& muscle : muscles) {
        if (const Transform* bone = muscle.target.get()) {
            muscle.bodyToBone =
                Quaternion::Inverse(bone->rotation()) * muscle.rigidbody->rotation();
        }
    }
    // Without ground below at bind time the feet are the body's lowest point:
    // the parts may already have been carried away from this object (a
    // character placed under a finger binds in the air, its pelvis where the
    // finger holds it).
    const float pelvis = muscles[0].rigidbody->worldCenterOfMass().y;
    float ground = 0.0f;
    // Has to be set before GroundBelow, which takes the length of its ray from it, and stays as
    // the result when no ground is found.
    standingHeight_ = pelvis - LowestPoint();
    if (GroundBelow(ground)) {
        standingHeight_ = pelvis - ground;
    }
    // The bone's height over this object in the bind pose, the zero point from which
    // StandingHeight measures the animation's rise or dip.
    bindBoneHeight_ =
        muscles[0].target ? muscles[0].target->position().y - transform().position().y : 0.0f;
    // Set last: when a check above throws, FixedUpdate keeps doing nothing.
    bound_ = true;
}

// Uses every muscle's rigidbody unchecked, so it may run only after Bind has verified them.
float Puppet::LowestPoint() const {
    float lowest = std::numeric_limits<float>::infinity();
    for (const Muscle& muscle : muscles) {
        for (const Collider* collider : muscle.rigidbody->GetComponents<Collider>()) {
            if (!collider->isTrigger) {
                lowest = std::min(lowest, collider->bounds().min().y);
            }
        }
    }
    // Still infinite when no part has a solid collider; this object's own height then stands in.
    return std::isfinite(lowest) ? lowest : transform().position().y;
}

Quaternion Puppet::TargetRotation(const Muscle& muscle) const {
    return muscle.target->rotation() * muscle.bodyToBone;
}

// With ground at 2, a standing height of 0.9 and the bone lowered from 1.0 to 0.7, the pelvis
// belongs at 2.6. The root needs a target, which FixedUpdate checks before it calls PinRoot.
float Puppet::StandingHeight(float ground) const {
    // The animation raises or lowers the pelvis by its bone's height against this object.
    const float bone = muscles[0].target->position().y - transform().position().y;
    return ground + standingHeight_ + bone - bindBoneHeight_;
}

bool Puppet::GroundBelow(float& ground) const {
    const Vector3 origin = muscles[0].rigidbody->worldCenterOfMass();
    std::array<RaycastHit, 8> hits;
    // The lower bound of 0.1 keeps the ray at least 0.15 long even when the standing height is
    // zero or negative.
    const float reach = kGroundReach * std::max(standingHeight_, 0.1f);
    const int count =
        Physics::RaycastNonAlloc(Ray(origin, Vector3::down()), hits, reach,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        // The ray starts within the pelvis and can meet the puppet's own parts, which must not
        // count as ground. A hit without a rigidbody, or on a foreign one, does.
        if (!hit.rigidbody || FindMuscleIndex(*hit.rigidbody) < 0) {
            ground = hit.point.y;
            return true;
        }
    }
    return false;
}

// The order of the early exits matters: ramps advance even during a carry, and a frozen puppet
// still follows its pivot because the kinematic case comes first.
void Puppet::FixedUpdate() {
    if (!bound_ || muscles.empty()) {
        return;
    }
    const float dt = Time::fixedDeltaTime();
    AdvanceRamps(dt);
    if (kinematic_) {
        FollowPivot();
        return;
    }
    if (state_ == PuppetState::Frozen) {
        return;
    }
    // Each bone's world rotation once per step: parents and children both read it.
    targets_.resize(muscles.size());
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        // Identity only fills the slot; the readers check that the muscle has a target before
        // using its entry.
        targets_[i] = muscles[i].target ? TargetRotation(muscles[i]) : Quaternion::identity();
    }
    const float muscle = currentMuscleWeight();
    // Starts at 1 because the root has no parent to be driven against; the pin below handles it.
    for (std::size_t i = 1; i < muscles.size(); ++i) {
        DriveMuscle(i, muscle);
    }
    const float pin = currentPinWeight();
    // Once the blend has faded to 0 the root gets no force at all and the body simply falls.
    if (pin > 0.0f && Connected(muscles[0]) && muscles[0].target) {
        PinRoot(pin, dt);
    }
}

// No further step will update the motors, so each joint is left with friction alone instead of its
// last drive.
void Puppet::OnDisable() {
    for (Muscle& muscle : muscles) {
        if (ConfigurableJoint* joint = muscle.joint.get(); joint && muscle.rigidbody) {
            detail::HoldStill(*joint, jointFriction * muscle.rigidbody->mass);
        }
    }
}

void Puppet::DriveMuscle(std::size_t index, float weight) {
    Muscle& muscle = muscles[index];
    ConfigurableJoint* joint = muscle.joint.get();
    Rigidbody* body = muscle.rigidbody.get();
    if (!joint || !body || !joint->isActiveAndEnabled()) {
        return;
    }
    if (muscle.parentIndex < 0 || static_cast<std::size_t>(muscle.parentIndex) >= index) {
        return; // the list was edited after Start into an order Bind would have refused
    }
    const Muscle& parent = muscles[static_cast<std::size_t>(muscle.parentIndex)];
    const float friction = jointFriction * body->mass;
    // Strength 100 at a puppet weight of 0.5 and a muscle weight of 0.8 gives 40 N·m.
    const float torque = muscle.strength * weight * Mathf::Clamp01(muscle.weight);
    // As a dying puppet's torque sinks to the friction level the joint changes over to friction,
    // so it goes limp without ever losing all resistance.
    if (muscle.disconnected || torque <= friction || !muscle.target || !parent.target) {
        detail::HoldStill(*joint, friction);
        return;
    }
    // The child's target in its parent's target frame: 75 degrees under a parent at 30 gives 45.
    // Using targets rather than actual poses keeps the parent's own error out of the joint.
    const Quaternion relative =
        Quaternion::Inverse(targets_[static_cast<std::size_t>(muscle.parentIndex)]) *
        targets_[index];
    detail::DriveTowards(*joint, relative, {muscleSpring, maxMuscleSpeed, torque});
}

void Puppet::PinRoot(float weight, float dt) {
    Muscle& root = muscles[0];
    Rigidbody& body = *root.rigidbody;
    body.WakeUp(); // a standing puppet must keep reacting to its animation
    const float mass = supportMass();
    // Turned positive: gravity of -9.81 along y gives 9.81.
    const float g = -PhysicsWorld::Current().gravity().y;
    // The ground is probed every few steps while standing, every step in the air.
    if (!grounded_ || ++groundAge_ >= kGroundProbeSteps) {
        grounded_ = GroundBelow(ground_);
        groundAge_ = 0;
    }
    if (!grounded_) {
        // In the air: fall freely, but keep turning upright.
        TurnPartsUpright(weight);
        return;
    }
    const float standing = StandingHeight(ground_);
    // Lying at 0.2 with a standing height of 1.0, the aim halfway through the rise is 0.6.
    const float height =
        standUp_ < 1.0f ? Mathf::Lerp(lyingHeight_, standing, Eased(standUp_)) : standing;
    const Vector3 velocity = body.velocity();
    const float error = height - body.worldCenterOfMass().y;
    // Stable PD: the spring acts on the error expected at the end of the step.
    const float w = kPinFrequency;
    // An acceleration: 0.1 too low at rest gives 25 * 0.1 = 2.5. Falling at 1 m/s with a 0.02 s
    // step, it is 25 * 0.12 + 10 = 13, which the clamp below cuts to g.
    const float lift = w * w * (error - dt * velocity.y) - 2.0f * kPinDampingRatio * w * velocity.y;
    // The clamp keeps the force between 0 and twice the weight, so the pin never pulls the body
    // down and never lifts it faster than 1 g.
    const float up = mass * (g + std::clamp(lift, -g, g));
    const Vector3 slide(-kHorizontalDamping * mass * velocity.x, 0.0f,
                        -kHorizontalDamping * mass * velocity.z);
    // The weight scales the support too: at 0.5 and with no lift wanted, only half the body's
    // weight is borne, so a fading puppet sinks.
    body.AddForce((Vector3(0.0f, up, 0.0f) + slide) * weight);
    TurnPartsUpright(weight);
}

// Reads targets_ as filled earlier in the same step. Parts with a pinWeight of 0 are left to their
// joints.
void Puppet::TurnPartsUpright(float weight) {
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        Muscle& muscle = muscles[i];
        if (Connected(muscle) && muscle.pinWeight > 0.0f && muscle.target) {
            TurnUpright(*muscle.rigidbody, targets_[i], weight * Mathf::Clamp01(muscle.pinWeight));
        }
    }
}

void Puppet::TurnUpright(Rigidbody& body, const Quaternion& target, float weight) {
    const Vector3 error = RotationError(body.rotation(), target);
    const float w = kUprightFrequency;
    // An error of 0.2 rad at rest gives 5 * 25 * 0.2 = 25 N·m at full weight. Even half a turn
    // asks for only about 393, so the limit is reached only when fast spin adds its damping.
    const Vector3 torque = kUprightInertia *
                           (w * w * error - 2.0f * kPinDampingRatio * w * body.angularVelocity()) *
                           weight;
    body.AddTorque(Vector3::ClampMagnitude(torque, kMaxUprightTorque));
}

} // namespace engine
