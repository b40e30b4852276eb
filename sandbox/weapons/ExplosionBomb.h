#pragma once
// The tap-release blast tool on the camera: each release of the primary
// pointer blows up the point under it and breaks every underminer in range
// that no wall on BlockExplosionLayer shields. Characters and other props are
// not touched by it.

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Behaviour.h"

namespace sandbox {

class ExplosionBomb : public engine::Behaviour {
    ENGINE_COMPONENT(ExplosionBomb, engine::Behaviour)
public:
    static constexpr float kEffectLifetime = 2.0f;       // s a blast effect lives once spawned
    static constexpr float kDirectionEpsilon = 0.00001f; // m: closer receivers get no direction

    engine::Ref<engine::Camera> _camera;          // own object's, taken when created
    engine::Ref<engine::Template> EffectTemplate; // spawned at the blast point
    float Radius = 10.0f;                         // blast radius, metres
    int MaxHits = 25;                             // size of Hits
    int HitLayer = -1;                            // layer mask searched for receivers
    int BlockExplosionLayer = 0;                  // layer mask that shields a receiver
    float ExlosionForce = 10.0f;                  // handed to every receiver
    // Overlap buffer, MaxHits long, reused; nearest first, so a crowd round the
    // blast leaves out the farthest colliders, never the one tapped.
    std::vector<engine::Collider*> Hits;

    // One blast at the pointer position.
    void Explosion();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Only a press made while the tool is on ends in a blast: the release that
    // switched it on from a toggle is not one.
    bool pressedWhileOn_ = false;

    void SpawnEffect(const engine::Vector3& point);
    bool Shielded(const engine::Vector3& point, const engine::Vector3& receiver) const;
};

} // namespace sandbox
