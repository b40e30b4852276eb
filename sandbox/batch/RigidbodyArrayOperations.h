#pragma once
// Gathers every rigid body of its hierarchy into one list and applies a
// setting or a force to all of them at once, in list order. The stored
// settings are applied on creation or on demand (ApplyAll, also an authoring
// command of the template editor).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Behaviour.h"

namespace sandbox {

class RigidbodyArrayOperations : public engine::Behaviour {
    ENGINE_COMPONENT(RigidbodyArrayOperations, engine::Behaviour)
public:
    static constexpr std::size_t kInitialCapacity = 16;

    engine::RigidbodyInterpolation rigidbodyInterpolation = engine::RigidbodyInterpolation::None;
    engine::CollisionDetectionMode collisionDetectionMode =
        engine::CollisionDetectionMode::Discrete;
    bool kinematic = false;
    bool useGravity = true;
    bool applySolverIterations = false;  // apply the two counts when created
    int solverIterations = 6;            // >= 0
    int solverVelocityIterations = 1;    // >= 0
    bool applyMassSettings = false;      // ApplyAll redistributes the mass
    float totalMass = 60.0f;             // kg, >= 0, split evenly over the bodies
    float massMultiplier = 1.0f;         // >= 0, factor on each share
    bool unfreezeAllRigidbodies = false; // ApplyAll removes all constraints
    bool refreshOnAwake = false;
    bool applyOnAwake = false;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies; // the bodies operated on

    RigidbodyArrayOperations();

    const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return rigidbodies; }

    // Replaces the list with every active body of this hierarchy, then OnRefresh.
    void RefreshComponents();
    // Applies the stored settings; fails on an empty list without changing anything.
    void ApplyAll();

    void SetKinematic(bool status);
    void SetGravity(bool status);
    void SetInterpolation(engine::RigidbodyInterpolation interpolation);
    void SetCollisionDetectionMode(engine::CollisionDetectionMode detectionMode);
    // Both throw std::out_of_range naming "count" for a negative count, before any change.
    void SetSolverIterations(int count);
    void SetVelocitySolverIterations(int count);
    void UnfreezeAll();
    // Each body weighs massMultiplier * totalMass / n.
    void AffectMassWithMultiplier();
    void AddForce(engine::Vector3 direction, float force, engine::ForceMode forceMode);
    void AddExplosionForce(float force, engine::Vector3 position, float radius,
                           float upwardsMultiplier, engine::ForceMode forceMode);

    void EnableKinematic() { SetKinematic(true); }
    void DisableKinematic() { SetKinematic(false); }
    void EnableGravity() { SetGravity(true); }
    void DisableGravity() { SetGravity(false); }
    void Interpolate() { SetInterpolation(engine::RigidbodyInterpolation::Interpolate); }
    void Extrapolate() { SetInterpolation(engine::RigidbodyInterpolation::Extrapolate); }
    void DisableInterpolation() { SetInterpolation(engine::RigidbodyInterpolation::None); }
    void SetDiscreteMode() { SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete); }
    void SetContinuousMode() {
        SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    }
    void SetContinuousDynamicMode() {
        SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    }
    void SetContinuousSpeculativeMode() {
        SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    }

    void Awake() override;

protected:
    // Hooks for derived operations, run after RefreshComponents and ApplyAll.
    virtual void OnRefresh() {}
    virtual void OnApply() {}

private:
    void CollectActive(const engine::Transform& node);
    // Calls `change` on every listed body; a destroyed one fails the operation there.
    template <typename F> void ForEachBody(F&& change);
};

} // namespace sandbox
