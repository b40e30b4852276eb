/*
 * Links one physical body part to its character's Unit and Puppet. Grabs, ray hits and collisions
 * act only while LiveUnit returns a unit, whereas explosions and impulses are forwarded
 * regardless. Hits and fast contacts meet in Lose, which turns the part's body into a muscle index
 * and either cuts that muscle or kills the character. Init must have bound the part, and OnEnable
 * must have fetched its body, before these paths can work.
 */
#include "sandbox/world/RagdollComponent.h"

#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/world/Ragdoll.h"
#include "sandbox/world/Required.h"
#include "sandbox/world/Unit.h"

namespace sandbox {

const engine::TypeInfo& RagdollComponent::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<RagdollComponent, RigidbodyComponent>(
            "RagdollComponent", [](engine::TypeBuilder<RagdollComponent>& t) {
                // Only the binding made by Init is registered as fields; the body and joint are
                // fetched again on each enable.
                t.Field("_puppet", &RagdollComponent::_puppet)
                    .Field("_unit", &RagdollComponent::_unit);
            });
    return type;
}

// Throws when the unit has no ragdoll, since the puppet is reached through it.
void RagdollComponent::Init(Unit& unit) {
    _unit = &unit;
    _puppet = Required(unit.ragdoll, unit, "ragdoll").puppet;
}

void RagdollComponent::OnEnable() {
    rigidbody = GetComponent<engine::Rigidbody>();
    _configurableJoint = GetComponent<engine::ConfigurableJoint>();
}

// Null both when the reference is empty and when the unit reports itself inactive, so callers need
// a single test.
Unit* RagdollComponent::LiveUnit() const {
    Unit* unit = _unit.get();
    return unit && unit->IsActive() ? unit : nullptr;
}

engine::Puppet& RagdollComponent::TargetPuppet() const {
    return Required(_puppet, *this, "_puppet");
}

int RagdollComponent::MuscleIndex() const {
    const engine::Rigidbody* body = rigidbody.get();
    return body ? TargetPuppet().FindMuscleIndex(*body) : -1;
}

// Index -1 changes nothing, an index above 0 cuts that muscle together with those below it, and
// index 0 is the root, which takes the death path.
bool RagdollComponent::Lose(Unit& unit, engine::MuscleDisconnectMode mode) {
    const int muscle = MuscleIndex();
    if (muscle < 0) {
        return false;
    }
    if (muscle > 0) {
        TargetPuppet().DisconnectMuscleRecursive(muscle, mode, false);
        return true;
    }
    // What losing a part does (the unit's watcher of disconnections), for the root.
    unit.Die(unit.position());
    TargetPuppet().Kill();
    return true;
}

void RagdollComponent::Activate() {
    if (Unit* unit = LiveUnit()) {
        Required(unit->collider, *unit, "collider").SetEnabled(false);
        TargetPuppet().Kill();
    }
}

void RagdollComponent::Deactivate() {
    if (Unit* unit = LiveUnit()) {
        Required(unit->collider, *unit, "collider").SetEnabled(true);
        TargetPuppet().Resurrect();
    }
}

bool RagdollComponent::IsActive() {
    return LiveUnit() != nullptr;
}

// The force and radius travel on unchanged from here, but a missing unit throws instead of being
// ignored as in the grab methods.
void RagdollComponent::Explosion(float ExplosionForce, engine::Vector3 hitPoint, float Radius) {
    Required(_unit, *this, "_unit").Explosion(ExplosionForce, hitPoint, Radius);
}

void RagdollComponent::AddImpulse(engine::Vector3 direction, float force, float randomSeed) {
    Required(_unit, *this, "_unit").AddImpulse(direction, force, randomSeed);
}

void RagdollComponent::ApplyDamage(float /*damage*/, const engine::Ray& direction,
                                   const engine::RaycastHit& /*position*/) {
    Unit* unit = LiveUnit();
    if (!unit || !Lose(*unit, engine::MuscleDisconnectMode::Sever)) {
        return;
    }
    // Comes after the cut, so the push acts on a part already detached. A unit-length ray along +x
    // gives an impulse of (100, 0, 0).
    Required(rigidbody, *this, "rigidbody")
        .AddForce(direction.direction * kShotImpulse, engine::ForceMode::Impulse);
}

void RagdollComponent::ApplyDamage(float /*damage*/) {}

void RagdollComponent::OnCollisionEnter(const engine::Collision& collision) {
    Unit* unit = LiveUnit();
    if (!unit || !collision.gameObject) {
        return;
    }
    const float speed = collision.relativeVelocity.magnitude();
    const engine::SceneObject& other = *collision.gameObject;
    // Both limits are strict and depend on the tag: at 20 m/s a "Sword" cuts but a "Background"
    // does not, at 50 m/s either does, and at exactly 13 m/s neither.
    const bool blade = speed > kSwordSpeed && other.CompareTag("Sword");
    const bool hardFloor = speed > kBackgroundSpeed && other.CompareTag("Background");
    if (blade || hardFloor) {
        Lose(*unit, engine::MuscleDisconnectMode::Explode);
    }
}

} // namespace sandbox
