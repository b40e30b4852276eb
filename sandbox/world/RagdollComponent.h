#pragma once
// One body part of a character: what a grab does (the live body goes limp),
// what fast contacts with the background or a blade and ray hits cut off, and
// how explosions and pushes on the part reach the unit. Every part is vital:
// the pelvis, the body's root, has no joint to cut, so losing it kills the
// unit outright.

#include "engine/core/Ref.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "sandbox/world/IDamageable.h"
#include "sandbox/world/IDemageble.h"
#include "sandbox/world/RigidbodyComponent.h"

namespace sandbox {

class Unit;

class RagdollComponent : public RigidbodyComponent, public IDemageble, public IDamageable {
    ENGINE_COMPONENT(RagdollComponent, RigidbodyComponent)
public:
    // Contact speeds (m/s, relative) above which a part is cut off.
    static constexpr float kSwordSpeed = 13.0f;
    static constexpr float kBackgroundSpeed = 45.0f;
    static constexpr float kShotImpulse = 100.0f; // N·s along the ray

    engine::Ref<engine::Puppet> _puppet;
    engine::Ref<Unit> _unit;
    engine::Ref<engine::Rigidbody> rigidbody;                  // own object's, taken when enabled
    engine::Ref<engine::ConfigurableJoint> _configurableJoint; // own object's, taken when enabled

    // Authoring: binds the part to its unit and the unit's puppet.
    void Init(Unit& unit);
    // Grab: a live body goes limp and its capsule is switched off.
    void Activate() override;
    // Release: a live body stands up again.
    void Deactivate() override;
    bool IsActive() override;
    void Explosion(float ExplosionForce, engine::Vector3 hitPoint, float Radius) override;
    void AddImpulse(engine::Vector3 direction, float force, float randomSeed) override;
    // Severs this part (and those below), or kills the unit for the pelvis, and
    // pushes the part along the ray.
    void ApplyDamage(float damage, const engine::Ray& direction,
                     const engine::RaycastHit& position) override;
    void ApplyDamage(float damage) override;

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    Unit* LiveUnit() const;
    // The part's muscle index in its puppet, or -1 without one.
    int MuscleIndex() const;
    // Loses this part (and those below) as `mode` says; false when it has no muscle.
    bool Lose(Unit& unit, engine::MuscleDisconnectMode mode);
    engine::Puppet& TargetPuppet() const;
};

} // namespace sandbox
