/*
 * Turns a press and release of the primary pointer into a blast where the pointer's ray hits.
 * Update pairs the press with the release, and Explosion casts the ray, spawns the effect and
 * collects nearby colliders into the reused Hits buffer. Each collider whose object has an
 * Underminer is then tested by Shielded before it receives the blast.
 */
#include "sandbox/weapons/ExplosionBomb.h"

#include <span>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/weapons/Underminer.h"
#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& ExplosionBomb::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ExplosionBomb, Behaviour>(
        "ExplosionBomb", [](engine::TypeBuilder<ExplosionBomb>& t) {
            t.Field("EffectTemplate", &ExplosionBomb::EffectTemplate)
                .Field("Radius", &ExplosionBomb::Radius)
                .Field("MaxHits", &ExplosionBomb::MaxHits)
                .Field("HitLayer", &ExplosionBomb::HitLayer)
                .Field("BlockExplosionLayer", &ExplosionBomb::BlockExplosionLayer)
                .Field("ExlosionForce", &ExplosionBomb::ExlosionForce)
                .Method("Explosion", &ExplosionBomb::Explosion);
        });
    return type;
}

void ExplosionBomb::Awake() {
    _camera = GetComponent<engine::Camera>();
    // Checked before the cast below, where a negative count would become a huge size.
    if (MaxHits < 0) {
        throw std::invalid_argument("MaxHits must be >= 0 on \"" + name() + "\"");
    }
    Hits.assign(static_cast<std::size_t>(MaxHits), nullptr);
}

void ExplosionBomb::OnEnable() {
    pressedWhileOn_ = false;
}

void ExplosionBomb::Update() {
    // The press is recorded before the release is tested, so a tap that begins and ends within one
    // frame still counts.
    pressedWhileOn_ = pressedWhileOn_ || engine::Input::GetPrimaryPointerDown();
    if (engine::Input::GetPrimaryPointerUp() && pressedWhileOn_) {
        pressedWhileOn_ = false;
        Explosion();
    }
}

void ExplosionBomb::Explosion() {
    const engine::Vector2 pointer = engine::Input::primaryPointerPosition();
    const engine::Ray ray =
        Required(_camera, *this, "_camera").ScreenPointToRay({pointer.x, pointer.y, 0.0f});
    engine::RaycastHit hit;
    // A ray that hits nothing ends here, with no effect spawned; a hit spawns the effect even if
    // no underminer is near.
    if (!engine::Physics::Raycast(ray, hit)) {
        return;
    }
    const engine::Vector3 point = hit.point;
    SpawnEffect(point);
    const int count = engine::Physics::OverlapSphereNonAlloc(point, Radius, std::span(Hits),
                                                             static_cast<std::uint32_t>(HitLayer));
    // Only the first count entries belong to this blast; later ones may be left from an earlier
    // one.
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = Hits[static_cast<std::size_t>(i)];
        auto* underminer = collider->sceneObject().GetComponent<Underminer>();
        if (!underminer || Shielded(point, collider->transform().position())) {
            continue;
        }
        engine::Log::Debug("EXPLOSION");
        underminer->Explosion(ExlosionForce, point, Radius);
    }
}

void ExplosionBomb::SpawnEffect(const engine::Vector3& point) {
    engine::SceneObject& effect = engine::Instantiate(
        Required(EffectTemplate, *this, "EffectTemplate"), point, engine::Quaternion::identity());
    // A played effect would otherwise stay in the scene for good.
    engine::Ref<engine::SceneObject> spawned(&effect);
    Invoke(
        [spawned] {
            if (engine::SceneObject* object = spawned.get()) {
                object->scene().Destroy(*object);
            }
        },
        kEffectLifetime);
}

bool ExplosionBomb::Shielded(const engine::Vector3& point, const engine::Vector3& receiver) const {
    const engine::Vector3 offset = receiver - point;
    const float distance = offset.magnitude();
    // Avoids dividing by a distance of almost zero when the receiver sits at the blast point.
    // Otherwise this is a unit vector: an offset of (0, 0, 4) gives (0, 0, 1).
    const engine::Vector3 direction =
        distance > kDirectionEpsilon ? offset / distance : engine::Vector3::zero();
    // The ray is only as long as the distance to the receiver, so a wall behind it does not shield
    // it.
    return engine::Physics::Raycast(point, direction, distance,
                                    static_cast<std::uint32_t>(BlockExplosionLayer));
}

} // namespace sandbox
