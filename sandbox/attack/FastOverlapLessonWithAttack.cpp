/*
 * Attacks by searching twice with the same overlap settings, first for a single receiver and then
 * for the full list, and passes _damage to what it finds through IDamageable. The result list is a
 * member, so its storage is kept from one attack to the next.
 */
#include "sandbox/attack/FastOverlapLessonWithAttack.h"

#include "sandbox/attack/overlap/OverlapSettingsExtensions.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& FastOverlapLessonWithAttack::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<FastOverlapLessonWithAttack, AttackBehaviour>(
            "Code.Source.Lessons.FastOverlapLessonWithAttack",
            [](engine::TypeBuilder<FastOverlapLessonWithAttack>& t) {
                t.Field("_damage", &FastOverlapLessonWithAttack::_damage)
                    .Field("_drawGizmosType", &FastOverlapLessonWithAttack::_drawGizmosType)
                    .Field("_overlapSettings", &FastOverlapLessonWithAttack::_overlapSettings)
                    .Method("PerformAttack", &FastOverlapLessonWithAttack::PerformAttack);
            });
    return type;
}

FastOverlapLessonWithAttack::FastOverlapLessonWithAttack() {
    _damageableResults.reserve(OverlapSettings::kBufferSize);
}

void FastOverlapLessonWithAttack::PerformAttack() {
    IDamageable* first = nullptr;
    if (OverlapSettingsExtensions::TryFind(_overlapSettings, first)) {
        // With _damage at 10 and two receivers in range, the first one found takes 10 here and 10
        // again in the loop, while the other takes 10 once.
        ApplyDamage(*first);
    }
    // This search starts after the first hit has landed, so it works on whatever state that damage
    // left behind.
    if (OverlapSettingsExtensions::TryFind(_overlapSettings, _damageableResults)) {
        for (IDamageable* damageable : _damageableResults) {
            ApplyDamage(*damageable);
        }
    }
}

void FastOverlapLessonWithAttack::ApplyDamage(IDamageable& damageable) {
    damageable.ApplyDamage(_damage);
}

} // namespace sandbox::Code::Source::Lessons
