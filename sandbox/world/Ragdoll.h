#pragma once
// The whole body of a character: its root part (pivot), every part, the
// placement switch used while a new character is held under the finger, a
// fixed-strength explosion and a uniform push, and the rule that keeps the
// body in its depth plane.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "engine/runtime/Behaviour.h"

namespace sandbox {

class Ragdoll : public engine::Behaviour {
    ENGINE_COMPONENT(Ragdoll, engine::Behaviour)
public:
    // Every explosion pushes with these, whatever its caller asks for.
    static constexpr float kExplosionForce = 3000.0f; // N at the centre
    static constexpr float kExplosionRadius = 10.0f;  // metres
    // Share of the remaining depth offset the pivot recovers per second of step.
    static constexpr float kReturnRate = 5.0f; // 1/s

    engine::Ref<engine::Rigidbody> pivot;
    std::vector<engine::Ref<engine::Rigidbody>>
        _parts;                         // active bodies of the hierarchy; not stored
    float _startZ = 0.0f;               // metres: the depth plane; not stored
    engine::Ref<engine::Puppet> puppet; // read by the body parts
    bool isMoveToCentr = false;

    // Dynamic, and the pivot eases back to its depth plane; parts that were
    // kinematic start from rest.
    void Activate();
    // Kinematic, held where it is put.
    void Deactivate();
    // The pivot reaches `target` at the next step, sweeping through the path;
    // the other parts keep their places relative to it.
    void MovePosition(engine::Vector3 target);
    // The arguments other than hitPoint are ignored: the body's own force and radius apply.
    void Explosion(float ExplosionForce, engine::Vector3 hitPoint, float Radius);
    // Every part starts from rest with an impulse of direction × force; randomSeed is unused.
    void AddImpulse(engine::Vector3 direction, float force, float randomSeed);
    void ChangeVelocity(float multiplier);
    void Block(bool value);
    engine::Vector3 position() const;

    void Awake() override;
    void FixedUpdate() override;

private:
    bool ActiveBelow(const engine::SceneObject& object) const;
    template <typename F> void ForEachPart(F&& apply);
};

} // namespace sandbox
