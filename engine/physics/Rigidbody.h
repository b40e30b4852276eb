#pragma once
// A dynamic or kinematic body. Its colliders (on its object and on children
// without a body of their own) form its shape. The body's pose lives in Bullet
// between steps; after each step it is written to the transform, and a
// transform moved by code teleports the body before the next step.
//
// Mass below kMinimumMass (including 0 and negative values) is raised to it.
// Non-finite values passed to setters or force calls throw
// std::invalid_argument naming the parameter; non-finite values written
// straight into the stored fields are reverted before the next step and logged.

#include <cstdint>
#include <memory>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/scene/Component.h"

class btRigidBody;

namespace engine {

namespace detail {
struct Access;
struct BodyState;
} // namespace detail
class Collider;

enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody, Component)
public:
    static constexpr float kMinimumMass = 1e-4f; // kg

    float mass = 1.0f;         // kg
    float drag = 0.0f;         // 1/s: each step v *= 1 / (1 + drag * dt)
    float angularDrag = 0.05f; // 1/s, the same law for angular velocity
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = kFreezeNone; // RigidbodyConstraints bit set
    // Smoothing of the drawn pose between steps (see PhysicsWorld.h); position() stays exact.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    // Solver iterations: its joints use them, contacts use the largest of all bodies
    // (each iteration is two Bullet sweeps; see PhysicsWorld.cpp).
    int solverIterations = 10;
    // Kept for scene files: Bullet's sequential-impulse solver removes velocity and
    // positional error in the same iterations (split impulse reuses that count),
    // so there is no separate velocity pass to size; solverIterations sets it.
    int solverVelocityIterations = 1;
    bool detectCollisions = true;    // off: the body passes through everything and is not queried
    float maxAngularVelocity = 7.0f; // rad/s

    Rigidbody();
    ~Rigidbody() override;

    // Velocities (world space; m/s and rad/s); frozen axes read 0. Setting a new velocity wakes
    // a sleeping body. It leaves an awake body's sleep countdown to the physics, which restarts
    // it whenever the body moves faster than its sleep thresholds, so a body kept slow by code
    // every step still falls asleep.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    // Pose of the body (the transform's pose as of the last step); setting teleports.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    // Centre of mass in the object's local space; by default the volume-weighted centre of the
    // colliders.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& localCenter);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    void SetMass(float kilograms);

    // Kinematic bodies: reach the target at the next step, pushing dynamic bodies on the way.
    // A dynamic body is teleported instead.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    // Pushes from `explosionPosition` (lowered by upwardsModifier metres) towards
    // the closest point of the body's colliders, applied there; the force falls
    // off linearly from full at distance 0 to zero at `explosionRadius` (metres)
    // and does nothing beyond it. Radius 0 applies the full force at any distance.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                           float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // Velocity of the body at a world point (m/s).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend struct detail::Access;
    detail::BodyState& state() const { return *state_; }
    // The Bullet body, creating the world's pending changes first; null while not in the world.
    btRigidBody* LiveBody() const;
    float ClampedMass() const;

    std::unique_ptr<detail::BodyState> state_;
};

} // namespace engine

template <> struct engine::EnumMembers<engine::CollisionDetectionMode> {
    static constexpr EnumMember<engine::CollisionDetectionMode> list[] = {
        {"Discrete", engine::CollisionDetectionMode::Discrete},
        {"Continuous", engine::CollisionDetectionMode::Continuous},
        {"ContinuousDynamic", engine::CollisionDetectionMode::ContinuousDynamic},
        {"ContinuousSpeculative", engine::CollisionDetectionMode::ContinuousSpeculative}};
};

template <> struct engine::EnumMembers<engine::RigidbodyInterpolation> {
    static constexpr EnumMember<engine::RigidbodyInterpolation> list[] = {
        {"None", engine::RigidbodyInterpolation::None},
        {"Interpolate", engine::RigidbodyInterpolation::Interpolate},
        {"Extrapolate", engine::RigidbodyInterpolation::Extrapolate}};
};
