#pragma once
// What a graphic draws: textured, tinted quads in its RectTransform's local
// space. The canvas renderer maps them to screen pixels or world space.

#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

namespace engine {

class Texture;

struct UiQuad {
    Vector2 position[4]; // local units: bottom-left, bottom-right, top-right, top-left
    Vector2 uv[4];
    Color color;
    const Texture* texture = nullptr; // nullptr: plain white
};

class UiMesh {
public:
    // A quad covering `area` with texture coordinates `uvArea`.
    void AddRect(const Rect& area, const Rect& uvArea, const Color& color, const Texture* texture);
    void Clear() { quads_.clear(); }
    const std::vector<UiQuad>& quads() const { return quads_; }

private:
    std::vector<UiQuad> quads_;
};

} // namespace engine
