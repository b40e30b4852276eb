#pragma once
// What the spawn menu's cards share: pressed on their widget, tinted with
// their selected colour while loaded and with their base colour otherwise.

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace sandbox {

class UICard : public engine::Behaviour,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler {
    ENGINE_COMPONENT(UICard, engine::Behaviour)
public:
    static constexpr float kTintSeconds = 0.35f;

    engine::Color baseColor;     // tint when not loaded
    engine::Color selectedColor; // tint when loaded
    engine::Ref<engine::Image> imageCard;

    void Select();
    void Discard();
    // The current tint (the tween's end once it has run).
    engine::Color color() const;

    void OnPointerUp(engine::PointerEventData&) override {}

private:
    void TintTo(const engine::Color& target);
};

} // namespace sandbox
