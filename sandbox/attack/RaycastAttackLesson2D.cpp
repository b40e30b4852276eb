/*
 * Casts one 2D ray per attack and stores the result for later reading, dealing no damage.
 */
#include "sandbox/attack/RaycastAttackLesson2D.h"

#include "engine/scene/Transform.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& RaycastAttackLesson2D::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<RaycastAttackLesson2D, AttackBehaviour>(
            "Code.Source.Lessons.RaycastAttackLesson2D",
            [](engine::TypeBuilder<RaycastAttackLesson2D>& t) {
                t.Field("_layerMask", &RaycastAttackLesson2D::_layerMask)
                    .Field("_distance", &RaycastAttackLesson2D::_distance)
                    .Method("PerformAttack", &RaycastAttackLesson2D::PerformAttack);
            });
    return type;
}

void RaycastAttackLesson2D::PerformAttack() {
    const engine::Vector3 position = transform().position();
    // The z coordinate is dropped and the direction is world +x, so turning the object does not
    // turn the ray. Each attack overwrites the stored hit, so a miss clears an earlier one.
    lastHit_ =
        engine::Physics2D::Raycast({position.x, position.y}, {1.0f, 0.0f}, _distance, _layerMask);
}

} // namespace sandbox::Code::Source::Lessons
