#pragma once
// A melee or blast attack: every IDamageable whose collider lies in a box or
// sphere placed relative to _overlapStartPoint takes _damage, optionally only
// when no obstacle stands between the start point and it.

#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "sandbox/attack/AttackBehaviour.h"
#include "sandbox/attack/LessonTypes.h"
#include "sandbox/attack/overlap/OverlapType.h"

namespace sandbox::Code::Source::Lessons {

class OverlapAttackLesson : public AttackBehaviour {
    ENGINE_COMPONENT(OverlapAttackLesson, AttackBehaviour)
public:
    static constexpr int kBufferSize = 32;

    float _damage = 10.0f; // per target collider
    std::uint32_t _searchLayerMask = 0;
    std::uint32_t _obstacleLayerMask = 0;
    engine::Ref<engine::Transform> _overlapStartPoint; // origin and orientation of the volume
    OverlapType _overlapType = OverlapType::Box;
    engine::Vector3 _offset;                    // volume centre, start point's local space
    engine::Vector3 _boxSize{1.0f, 1.0f, 1.0f}; // world units, full size
    float _sphereRadius = 1.0f;                 // world units
    bool _considerObstacles = false;
    DrawGizmosType _drawGizmosType = DrawGizmosType::Always;
    engine::Color _gizmosColor{0.0f, 1.0f, 1.0f, 1.0f};
    // Entries from _overlapResultsCount on are left from earlier searches.
    std::array<engine::Collider*, kBufferSize> _overlapResults{};
    std::int32_t _overlapResultsCount = 0;

    void PerformAttack() override;
    // Fills _overlapResults; throws std::out_of_range naming "_overlapType"
    // for an unknown shape.
    bool TryFindEnemies();
    void TryAttackEnemies();
    // Each returns the number of colliders written.
    int OverlapBox(const engine::Vector3& position);
    int OverlapSphere(const engine::Vector3& position);

private:
    engine::Transform& StartPoint() const;
    bool IsShielded(const engine::Collider& target) const;
};

} // namespace sandbox::Code::Source::Lessons
