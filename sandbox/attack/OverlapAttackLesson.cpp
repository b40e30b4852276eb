/*
 * Attacks in two steps that share the result buffer and its count: a search fills them from a box
 * or sphere, then a pass over the filled part deals damage. The start point places the volume and
 * is also the origin of the obstacle test. The damage pass must follow a search, because it works
 * from the stored count and does not query the scene for targets again.
 */
#include "sandbox/attack/OverlapAttackLesson.h"

#include <stdexcept>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& OverlapAttackLesson::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<OverlapAttackLesson, AttackBehaviour>(
            "Code.Source.Lessons.OverlapAttackLesson",
            [](engine::TypeBuilder<OverlapAttackLesson>& t) {
                t.Field("_damage", &OverlapAttackLesson::_damage)
                    .Field("_searchLayerMask", &OverlapAttackLesson::_searchLayerMask)
                    .Field("_obstacleLayerMask", &OverlapAttackLesson::_obstacleLayerMask)
                    .Field("_overlapStartPoint", &OverlapAttackLesson::_overlapStartPoint)
                    .Field("_overlapType", &OverlapAttackLesson::_overlapType)
                    .Field("_offset", &OverlapAttackLesson::_offset)
                    .Field("_boxSize", &OverlapAttackLesson::_boxSize)
                    .Field("_sphereRadius", &OverlapAttackLesson::_sphereRadius)
                    .Field("_considerObstacles", &OverlapAttackLesson::_considerObstacles)
                    .Field("_drawGizmosType", &OverlapAttackLesson::_drawGizmosType)
                    .Field("_gizmosColor", &OverlapAttackLesson::_gizmosColor)
                    .Method("PerformAttack", &OverlapAttackLesson::PerformAttack);
            });
    return type;
}

void OverlapAttackLesson::PerformAttack() {
    if (TryFindEnemies()) {
        TryAttackEnemies();
    }
}

// Shared access to the required link, so the search and the obstacle test both fail with the
// object's name instead of dereferencing an empty reference.
engine::Transform& OverlapAttackLesson::StartPoint() const {
    if (!_overlapStartPoint) {
        throw std::logic_error("OverlapAttackLesson on \"" + name() +
                               "\" has no _overlapStartPoint");
    }
    return *_overlapStartPoint;
}

bool OverlapAttackLesson::TryFindEnemies() {
    // The offset is local: (0, 0, 2) on an unscaled start point puts the centre two units along
    // that point's own z axis, whichever way it faces.
    const engine::Vector3 center = StartPoint().TransformPoint(_offset);
    switch (_overlapType) {
    case OverlapType::Box:
        _overlapResultsCount = OverlapBox(center);
        break;
    case OverlapType::Sphere:
        _overlapResultsCount = OverlapSphere(center);
        break;
    default:
        throw std::out_of_range("_overlapType must be Box or Sphere, got " +
                                std::to_string(static_cast<int>(_overlapType)));
    }
    return _overlapResultsCount > 0;
}

int OverlapAttackLesson::OverlapBox(const engine::Vector3& position) {
    // The query takes half extents while _boxSize is the full size, so (1, 1, 1) is passed as
    // (0.5, 0.5, 0.5).
    return engine::Physics::OverlapBoxNonAlloc(position, _boxSize * 0.5f, _overlapResults,
                                               StartPoint().rotation(), _searchLayerMask);
}

int OverlapAttackLesson::OverlapSphere(const engine::Vector3& position) {
    return engine::Physics::OverlapSphereNonAlloc(position, _sphereRadius, _overlapResults,
                                                  _searchLayerMask);
}

bool OverlapAttackLesson::IsShielded(const engine::Collider& target) const {
    // With the flag off no line is cast and nothing counts as shielded. The line runs from the
    // start point itself, not from the offset centre of the volume.
    return _considerObstacles &&
           engine::Physics::Linecast(StartPoint().position(), target.transform().position(),
                                     _obstacleLayerMask);
}

void OverlapAttackLesson::TryAttackEnemies() {
    for (std::int32_t i = 0; i < _overlapResultsCount; ++i) {
        const engine::Collider& target = *_overlapResults[static_cast<std::size_t>(i)];
        auto* damageable = target.GetComponent<IDamageable>();
        // The interface test comes first, so no line is cast for colliders that cannot take
        // damage.
        if (damageable != nullptr && !IsShielded(target)) {
            // An object with two colliders in the volume gets here twice and takes two hits of 10
            // at the default _damage.
            damageable->ApplyDamage(_damage);
        }
    }
}

} // namespace sandbox::Code::Source::Lessons
