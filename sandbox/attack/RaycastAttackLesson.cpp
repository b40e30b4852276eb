/*
 * Fires a burst as a coroutine: each pass casts one ray, plays the shot effects and then waits, so
 * the shots are spread over time. A hit passes the ray and hit details to the target's
 * IDamageable, if it has one, and leaves a short-lived effect on the surface. Position, direction
 * and settings are read afresh for each shot, so a change in mid-burst affects the shots still to
 * come.
 */
#include "sandbox/attack/RaycastAttackLesson.h"

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Random.h"
#include "engine/core/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/attack/LessonTypes.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& RaycastAttackLesson::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<RaycastAttackLesson, AttackBehaviour>(
            "Code.Source.Lessons.RaycastAttackLesson",
            [](engine::TypeBuilder<RaycastAttackLesson>& t) {
                t.Field("_damage", &RaycastAttackLesson::_damage)
                    .Field("_layerMask", &RaycastAttackLesson::_layerMask)
                    .Field("_distance", &RaycastAttackLesson::_distance)
                    .Field("_shotCount", &RaycastAttackLesson::_shotCount)
                    .Field("_useSpread", &RaycastAttackLesson::_useSpread)
                    .Field("_spreadFactor", &RaycastAttackLesson::_spreadFactor)
                    .Field("_muzzlePoint", &RaycastAttackLesson::_muzzlePoint)
                    .Field("_muzzleEffect", &RaycastAttackLesson::_muzzleEffect)
                    .Field("_hitEffectTemplate", &RaycastAttackLesson::_hitEffectTemplate)
                    .Field("_hitEffectDestroyDelay", &RaycastAttackLesson::_hitEffectDestroyDelay)
                    .Field("_audioSource", &RaycastAttackLesson::_audioSource)
                    .Field("_audioClip", &RaycastAttackLesson::_audioClip)
                    .Field("_drawRayType", &RaycastAttackLesson::_drawRayType)
                    .Method("PerformAttack", &RaycastAttackLesson::PerformAttack);
            });
    return type;
}

void RaycastAttackLesson::PerformAttack() {
    StartSequence(PerformAttackWithDelay());
}

engine::Sequence RaycastAttackLesson::PerformAttackWithDelay() {
    // Zero or a negative _shotCount fires nothing.
    for (std::int32_t shot = 0; shot < _shotCount; ++shot) {
        PerformRaycast();
        // Runs whether or not the ray hit, so a miss still plays the muzzle effect and the sound.
        PerformEffects();
        // Also waits after the last shot: three shots fall at about 0, 0.15 and 0.3 s, and the
        // sequence ends at about 0.45 s.
        co_await engine::WaitSeconds{kShotInterval};
    }
}

void RaycastAttackLesson::PerformRaycast() {
    engine::Vector3 direction = transform().forward();
    if (_useSpread) {
        // The spread is added to the forward vector, so it acts as a slope and not as an angle:
        // (0, 0, 1) plus (0.5, 0, 0) gives (0.5, 0, 1), about 27 degrees off. The sum is no longer
        // of unit length, which is why it is normalised below.
        direction += CalculateSpread();
    }
    const engine::Ray ray(transform().position(), direction.normalized());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, _distance, _layerMask)) {
        return;
    }
    if (auto* damageable = hit.collider->GetComponent<IDamageable>()) {
        damageable->ApplyDamage(_damage, ray, hit);
    }
    // Outside the damage test, so a wall or other object without an IDamageable gets the effect
    // too.
    SpawnParticleEffectOnHit(hit);
}

engine::Vector3 RaycastAttackLesson::CalculateSpread() const {
    const float x = engine::Random::Range(-_spreadFactor, _spreadFactor);
    const float y = engine::Random::Range(-_spreadFactor, _spreadFactor);
    const float z = engine::Random::Range(-_spreadFactor, _spreadFactor);
    return {x, y, z};
}

void RaycastAttackLesson::SpawnParticleEffectOnHit(const engine::RaycastHit& hitInfo) {
    if (!_hitEffectTemplate) {
        return;
    }
    engine::SceneObject& effect = engine::Instantiate(
        *_hitEffectTemplate, hitInfo.point, engine::Quaternion::LookRotation(hitInfo.normal));
    // Removal is scheduled at creation, so nothing has to keep track of the effect.
    engine::Destroy(effect, _hitEffectDestroyDelay);
}

void RaycastAttackLesson::PerformEffects() {
    if (_muzzleEffect) {
        _muzzleEffect->Play();
    }
    // The sound needs both the source and the clip; with either one missing the shot is silent.
    if (_audioSource && _audioClip) {
        _audioSource->PlayOneShot(_audioClip);
    }
}

} // namespace sandbox::Code::Source::Lessons
