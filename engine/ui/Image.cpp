/*
 * Turns an image's settings into quads in its rectangle's local space. Populate takes the
 * rectangle, the tinted colour and the active sprite, then adds a single quad, or up to nine
 * through PopulateSliced when the sprite has borders. FitAspect and Cuts work out the geometry for
 * those two paths. Populate keeps no state between calls, so changed fields show the next time it
 * runs.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

const TypeInfo& Image::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Image, Graphic>("Image", [](TypeBuilder<Image>& t) {
            t.Field("sprite", &Image::sprite)
                // "type" names the component itself in scene files.
                .Field("imageType", &Image::type)
                .Field("preserveAspect", &Image::preserveAspect)
                .Field("fillMethod", &Image::fillMethod)
                .Field("fillAmount", &Image::fillAmount)
                .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
        });
    return type;
}

const Sprite* Image::activeSprite() const {
    return overrideSprite ? overrideSprite.get() : sprite.get();
}

void Image::SetNativeSize() {
    if (const Sprite* s = activeSprite()) {
        RectTransform& rect = rectTransform();
        // With both anchors equal the parent adds nothing to the size, so sizeDelta is the whole
        // size. A sprite 200 pixels wide at 50 pixels per unit becomes 400 units wide.
        rect.anchorMax = rect.anchorMin;
        rect.sizeDelta = s->rect().size() * (100.0f / s->pixelsPerUnit());
    }
}

namespace {
Rect FitAspect(const Rect& area, const Vector2& size) {
    // An empty sprite or area has no aspect to keep, and a zero size would divide by zero below.
    if (size.x <= 0 || size.y <= 0 || area.width <= 0 || area.height <= 0) {
        return area;
    }
    // The smaller ratio fits both axes: a 50x50 sprite in a 200x100 area scales by 2, to a centred
    // 100x100.
    const float scale = std::min(area.width / size.x, area.height / size.y);
    const Vector2 fitted = size * scale;
    return Rect(area.center() - fitted * 0.5f, fitted);
}

// Splits [low, high] at the two borders, shrinking them when they overlap.
std::array<float, 4> Cuts(float low, float high, float first, float second) {
    const float span = high - low;
    const float total = first + second;
    // Borders of 80 and 120 in a span of 100 shrink by 0.5, giving cuts at 0, 40, 40 and 100 with
    // an empty middle.
    const float shrink = total > span && total > 0 ? span / total : 1.0f;
    return {low, low + first * shrink, high - second * shrink, high};
}
} // namespace

void Image::Populate(UiMesh& mesh) {
    const Rect area = rectTransform().rect();
    const Color tint = drawColor();
    const Sprite* s = activeSprite();
    if (!s) {
        mesh.AddRect(area, Rect(0, 0, 1, 1), tint, nullptr);
        return;
    }
    switch (type) {
    case Type::Sliced:
        if (s->border() != Vector4()) {
            PopulateSliced(mesh, *s, area, tint);
            return;
        }
        // A sprite without borders has nothing to slice and is drawn by the simple path below,
        // preserveAspect included.
        break;
    case Type::Filled: {
        const float amount = Mathf::Clamp01(fillAmount);
        Rect shown = area;
        Rect uv = s->uvRect();
        if (fillMethod == FillMethod::Horizontal) {
            // Rectangle and texture range shrink by the same fraction, so the sprite is cropped,
            // not squeezed.
            shown.width *= amount;
            uv.width *= amount;
        } else {
            shown.height *= amount;
            uv.height *= amount;
        }
        if (amount > 0.0f) {
            mesh.AddRect(shown, uv, tint, s->texture());
        }
        return;
    }
    case Type::Simple:
        break;
    }
    const Rect shown = preserveAspect ? FitAspect(area, s->rect().size()) : area;
    mesh.AddRect(shown, s->uvRect(), tint, s->texture());
}

void Image::PopulateSliced(UiMesh& mesh, const Sprite& s, const Rect& area,
                           const Color& tint) const {
    // Border pixels become canvas units at 100 sprite pixels per unit.
    const float unitsPerPixel =
        100.0f / (s.pixelsPerUnit() * std::max(pixelsPerUnitMultiplier, 1e-3f));
    const Vector4 b = s.border();
    const auto xs = Cuts(area.xMin(), area.xMax(), b.x * unitsPerPixel, b.z * unitsPerPixel);
    const auto ys = Cuts(area.yMin(), area.yMax(), b.y * unitsPerPixel, b.w * unitsPerPixel);
    const Rect uv = s.uvRect();
    const Vector2 texture = s.textureSize();
    // The texture cuts use the full borders even when Cuts shrank the drawn ones, so tight corners
    // are scaled down, not cropped.
    const std::array<float, 4> us = {uv.xMin(), uv.xMin() + b.x / texture.x,
                                     uv.xMax() - b.z / texture.x, uv.xMax()};
    const std::array<float, 4> vs = {uv.yMin(), uv.yMin() + b.y / texture.y,
                                     uv.yMax() - b.w / texture.y, uv.yMax()};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const Rect cell = Rect::MinMaxRect(xs[column], ys[row], xs[column + 1], ys[row + 1]);
            if (cell.width <= 0 || cell.height <= 0) {
                continue;
            }
            mesh.AddRect(cell, Rect::MinMaxRect(us[column], vs[row], us[column + 1], vs[row + 1]),
                         tint, s.texture());
        }
    }
}

} // namespace engine
