#pragma once
// One of the additional toggles beside the spawn menu: slides out when the
// menu opens and back when it closes.

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace sandbox {

class UIPanelToggleMover : public engine::Behaviour {
    ENGINE_COMPONENT(UIPanelToggleMover, engine::Behaviour)
public:
    static constexpr float kOpenX = 322.0f; // canvas units
    static constexpr float kOpenSeconds = 0.35f;
    static constexpr float kCloseSeconds = 0.95f;

    engine::Vector2 startPosition; // only y is used
    engine::Ref<engine::RectTransform> rectTransform;

    void Open();
    void Close();
};

} // namespace sandbox
