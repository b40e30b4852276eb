/*
 * Collects screen and world quads in submission order until Clear. The clip stack affects screen
 * quads only, and each one stores the clip in force when it was added.
 */
#include "engine/render/Overlay2D.h"

#include <cassert>

#include "engine/core/math/Mathf.h"

namespace engine {

namespace {
// Disjoint rectangles give an empty one, not negative sizes: x ranges 0..10 and 20..30 yield xMin
// = 20 and xMax = max(20, 10) = 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = Mathf::Max(a.xMin(), b.xMin());
    const float yMin = Mathf::Max(a.yMin(), b.yMin());
    const float xMax = Mathf::Max(xMin, Mathf::Min(a.xMax(), b.xMax()));
    const float yMax = Mathf::Max(yMin, Mathf::Min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}
} // namespace

void Overlay2D::AddQuad(const OverlayVertex (&corners)[4], const Texture* texture) {
    ScreenQuad quad;
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = corners[i];
    }
    quad.texture = texture;
    if (!clipStack_.empty()) {
        quad.clipped = true;
        // Copied, so later pushes and pops leave this quad unchanged.
        quad.clip = clipStack_.back();
    }
    screenQuads_.push_back(quad);
}

void Overlay2D::PushClipRect(const Rect& pixels) {
    clipStack_.push_back(clipStack_.empty() ? pixels : Intersect(clipStack_.back(), pixels));
}

void Overlay2D::PopClipRect() {
    assert(!clipStack_.empty() && "PopClipRect without a matching PushClipRect");
    // With NDEBUG the assert is gone, and pop_back on an empty vector would be undefined
    // behaviour.
    if (!clipStack_.empty()) {
        clipStack_.pop_back();
    }
}

void Overlay2D::AddWorldQuad(const Vector3 (&corners)[4], const Vector2 (&uv)[4],
                             const Color& color, const Texture* texture) {
    WorldQuad quad;
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = corners[i];
        quad.uv[i] = uv[i];
    }
    quad.color = color;
    quad.texture = texture;
    worldQuads_.push_back(quad);
}

void Overlay2D::Clear() {
    screenQuads_.clear();
    worldQuads_.clear();
    clipStack_.clear();
}

} // namespace engine
