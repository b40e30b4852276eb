#pragma once
// A graphic showing a sprite (or a plain rectangle without one) tinted by its
// colour: stretched, sliced (borders kept, centre stretched) or filled to a
// fraction.

#include "engine/core/Ref.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image final : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Ref<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false; // Simple: fit the sprite's aspect inside the rect
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;              // Filled: fraction shown from the left or bottom
    float pixelsPerUnitMultiplier = 1.0f; // Sliced: scales the borders down
    Ref<Sprite> overrideSprite; // shown instead of `sprite` when set (sprite swaps); not stored

    // What is drawn: the override, else the sprite.
    const Sprite* activeSprite() const;

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Populate(UiMesh& mesh) override;

private:
    void PopulateSliced(UiMesh& mesh, const Sprite& s, const Rect& area, const Color& tint) const;
};

} // namespace engine

template <> struct engine::EnumMembers<engine::Image::FillMethod> {
    static constexpr EnumMember<engine::Image::FillMethod> list[] = {
        {"Horizontal", engine::Image::FillMethod::Horizontal},
        {"Vertical", engine::Image::FillMethod::Vertical}};
};

template <> struct engine::EnumMembers<engine::Image::Type> {
    static constexpr EnumMember<engine::Image::Type> list[] = {
        {"Simple", engine::Image::Type::Simple},
        {"Sliced", engine::Image::Type::Sliced},
        {"Filled", engine::Image::Type::Filled}};
};
