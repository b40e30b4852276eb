#pragma once
// A 2D ray cast from the component's position towards +x. What a hit should do
// is not settled yet, so the hit is only kept where tests and tools can read it.

#include <cstdint>

#include "engine/core/math/Mathf.h"
#include "engine/physics/Physics2D.h"
#include "sandbox/attack/AttackBehaviour.h"

namespace sandbox::Code::Source::Lessons {

class RaycastAttackLesson2D : public AttackBehaviour {
    ENGINE_COMPONENT(RaycastAttackLesson2D, AttackBehaviour)
public:
    std::uint32_t _layerMask = 0;
    float _distance = engine::Mathf::Infinity; // world units

    void PerformAttack() override;
    // The last cast's result (empty on a miss).
    const engine::RaycastHit2D& lastHit() const { return lastHit_; }

private:
    engine::RaycastHit2D lastHit_;
};

} // namespace sandbox::Code::Source::Lessons
