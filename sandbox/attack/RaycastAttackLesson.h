#pragma once
// Ray-cast shots from the component's position along its forward axis, in
// bursts of _shotCount shots 0.15 s apart, with optional random spread.

#include <cstdint>

#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Sequence.h"
#include "engine/scene/Transform.h"
#include "sandbox/attack/AttackBehaviour.h"

namespace sandbox::Code::Source::Lessons {

class RaycastAttackLesson : public AttackBehaviour {
    ENGINE_COMPONENT(RaycastAttackLesson, AttackBehaviour)
public:
    // Editor drawing choice only.
    enum class DrawRayType : std::int32_t { None = 0, Raycast = 1, BoxCast = 2, SphereCast = 3 };

    static constexpr float kShotInterval = 0.15f; // seconds between the shots of a burst

    float _damage = 10.0f;                     // per hit
    std::uint32_t _layerMask = 0;              // layers a shot can hit
    float _distance = engine::Mathf::Infinity; // metres
    std::int32_t _shotCount = 1;               // shots per attack
    bool _useSpread = false;
    float _spreadFactor = 1.0f;                        // spread half-width per axis
    engine::Ref<engine::Transform> _muzzlePoint;       // the gun's muzzle
    engine::Ref<engine::ParticleSystem> _muzzleEffect; // optional, played every shot
    engine::Ref<engine::Template> _hitEffectTemplate;  // optional, created at every hit
    float _hitEffectDestroyDelay = 2.0f;               // seconds a hit effect lives
    engine::Ref<engine::AudioSource> _audioSource;     // optional
    engine::Ref<engine::AudioClip> _audioClip;         // optional shot sound
    DrawRayType _drawRayType = DrawRayType::Raycast;

    // Starts a new burst; bursts started during another interleave with it.
    void PerformAttack() override;
    engine::Sequence PerformAttackWithDelay();
    void PerformRaycast();
    // Uniform in [-_spreadFactor, _spreadFactor] per axis, drawn x, y, z.
    engine::Vector3 CalculateSpread() const;
    // The hit effect sits on the hit point facing out of the surface.
    void SpawnParticleEffectOnHit(const engine::RaycastHit& hitInfo);
    void PerformEffects();
};

} // namespace sandbox::Code::Source::Lessons

template <>
struct engine::EnumMembers<sandbox::Code::Source::Lessons::RaycastAttackLesson::DrawRayType> {
    static constexpr EnumMember<sandbox::Code::Source::Lessons::RaycastAttackLesson::DrawRayType>
        list[] = {
            {"None", sandbox::Code::Source::Lessons::RaycastAttackLesson::DrawRayType::None},
            {"Raycast", sandbox::Code::Source::Lessons::RaycastAttackLesson::DrawRayType::Raycast},
            {"BoxCast", sandbox::Code::Source::Lessons::RaycastAttackLesson::DrawRayType::BoxCast},
            {"SphereCast",
             sandbox::Code::Source::Lessons::RaycastAttackLesson::DrawRayType::SphereCast}};
};
