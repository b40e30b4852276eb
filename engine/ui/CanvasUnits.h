#pragma once
// The interface as drawn: canvas units (a root canvas, or a nested one that
// sorts itself) in draw order, each with its graphics in hierarchy order and
// the screen clip that masks above them impose. Drawing walks it forwards and
// hit testing backwards, so what is seen on top is what is hit first.
//
// Only live canvases are looked at, and a unit is laid out again only when a
// live RectTransform in it or above it changed (overlay roots are refitted
// to the screen first, so screen and scaler changes count as changes).

#include <vector>

#include "engine/core/math/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;

struct UiItem {
    Graphic* graphic = nullptr;
    bool drawn = true; // false for a mask's hidden graphic
    bool clipped = false;
    Rect clip; // screen pixels, when clipped
};

struct CanvasUnit {
    Canvas* canvas = nullptr;
    bool worldSpace = false;
    std::vector<UiItem> items; // back to front
};

// Brings the layout of every active canvas unit of `scene` up to date.
void UpdateCanvasLayout(const Scene& scene);

// Every active canvas unit of `scene` with graphics to draw, back to front, after
// bringing their layout up to date: world-space units first, then overlays by sorting order.
std::vector<CanvasUnit> CollectCanvasUnits(const Scene& scene);

} // namespace engine
