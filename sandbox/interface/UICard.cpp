#include "sandbox/interface/UICard.h"

#include "engine/anim/Tweens.h"
#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& UICard::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<UICard, Behaviour>("UICard", [](engine::TypeBuilder<UICard>& t) {
            t.Factory(nullptr)
                .Field("baseColor", &UICard::baseColor)
                .Field("selectedColor", &UICard::selectedColor)
                .Field("imageCard", &UICard::imageCard)
                .Method("Select", &UICard::Select)
                .Method("Discard", &UICard::Discard);
        });
    return type;
}

void UICard::Select() {
    TintTo(selectedColor);
}

void UICard::Discard() {
    TintTo(baseColor);
}

engine::Color UICard::color() const {
    const engine::Image* image = imageCard.get();
    return image ? image->color : engine::Color::clear();
}

void UICard::TintTo(const engine::Color& target) {
    // A new colour tween of the same image replaces the running one, so the
    // later of Discard and Select in one press decides the tint.
    // On real time, as all of the interface: it keeps working while the world is paused.
    engine::Tweens::Color(Required(imageCard, *this, "imageCard"), target, kTintSeconds)
        .SetUnscaled();
}

} // namespace sandbox
