#pragma once
// The 2D overlay the UI toolkit draws through: textured, tinted quads in screen
// pixels (bottom-left origin) with nested clip rectangles, plus world-space
// quads (world canvases) that every camera draws with the depth test on.
// Screen quads are drawn after all cameras, in submission order, alpha
// blended; the overlay is cleared at the end of each rendered frame.

#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Texture;

struct OverlayVertex {
    Vector2 position; // pixels, bottom-left origin
    Vector2 uv;
    Color color;
};

class Overlay2D {
public:
    // One screen quad; a null texture draws plain white (tinted by the colours).
    struct ScreenQuad {
        OverlayVertex corners[4]; // bottom-left, bottom-right, top-right, top-left
        const Texture* texture = nullptr;
        bool clipped = false;
        Rect clip; // pixels; meaningful when clipped
    };
    struct WorldQuad {
        Vector3 corners[4]; // world space, same winding as screen quads
        Vector2 uv[4];
        Color color;
        const Texture* texture = nullptr;
    };

    // corners: bottom-left, bottom-right, top-right, top-left; texture nullptr = white.
    void AddQuad(const OverlayVertex (&corners)[4], const Texture* texture);
    // Later quads are clipped to `pixels` intersected with the enclosing clip.
    void PushClipRect(const Rect& pixels);
    void PopClipRect(); // asserts that a clip rectangle is open
    // A world-space quad (world canvases), drawn with depth test by each camera.
    void AddWorldQuad(const Vector3 (&corners)[4], const Vector2 (&uv)[4], const Color& color,
                      const Texture* texture);
    void Clear();

    const std::vector<ScreenQuad>& screenQuads() const { return screenQuads_; }
    const std::vector<WorldQuad>& worldQuads() const { return worldQuads_; }
    int clipDepth() const { return static_cast<int>(clipStack_.size()); }

private:
    std::vector<ScreenQuad> screenQuads_;
    std::vector<WorldQuad> worldQuads_;
    std::vector<Rect> clipStack_; // each entry already intersected with its parent
};

} // namespace engine
