#pragma once
// Hits what the primary pointer presses, through the main camera.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace sandbox::Code::Source::Lessons {

class ScreenPointToRayAttack : public engine::Component {
    ENGINE_COMPONENT(ScreenPointToRayAttack, engine::Component)
public:
    static constexpr int LeftMouseButtonIndex = 0; // the primary pointer button

    std::uint32_t _layerMask = 0;
    float _damage = 10.0f;
    engine::Ref<engine::Camera> _camera; // the main camera, taken when created

    // Casts through the pointer position; an IDamageable hit takes _damage
    // without hit details.
    void PerformAttack();

    void Awake() override;
    void Update() override;
};

} // namespace sandbox::Code::Source::Lessons
