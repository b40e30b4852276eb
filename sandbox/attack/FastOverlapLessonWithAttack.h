#pragma once
// The overlap attack written on the reusable search layer: the first receiver
// found is hit, then every receiver found is hit, so the first one takes the
// damage twice per attack.

#include <vector>

#include "sandbox/attack/AttackBehaviour.h"
#include "sandbox/attack/LessonTypes.h"
#include "sandbox/attack/overlap/OverlapSettings.h"

namespace sandbox::Code::Source::Lessons {

class FastOverlapLessonWithAttack : public AttackBehaviour {
    ENGINE_COMPONENT(FastOverlapLessonWithAttack, AttackBehaviour)
public:
    float _damage = 10.0f; // per receiver and pass
    DrawGizmosType _drawGizmosType = DrawGizmosType::Always;
    OverlapSettings _overlapSettings;
    std::vector<IDamageable*> _damageableResults; // reused; room for 32

    FastOverlapLessonWithAttack();

    void PerformAttack() override;
    void ApplyDamage(IDamageable& damageable);
};

} // namespace sandbox::Code::Source::Lessons
