#pragma once
// What the drawers of the on-screen controls share: the colour of a hidden control and placing a
// graphic under a screen point.

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace toolkit {

struct TouchscreenGraphics {
    static constexpr engine::Color kHidden{0.0f, 0.0f, 0.0f, 0.0f};

    // `graphic`'s colour: `shown` while `active`, else transparent black.
    static void Show(engine::Graphic& graphic, bool active, const engine::Color& shown);
    // Sets `placed`'s anchored position to `screenPixel` as a local point of `space`, seen
    // through `canvas`'s camera (none for overlays); unchanged when the point misses the plane.
    static void PlaceAt(engine::RectTransform& placed, engine::RectTransform& space,
                        const engine::Canvas* canvas, engine::Vector2 screenPixel);
    // The rectangle of `graphic`'s parent, or none.
    static engine::RectTransform* ParentRect(const engine::Graphic& graphic);
};

} // namespace toolkit
