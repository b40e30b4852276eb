/*
 * Appends quads to a graphic's mesh, building corners and texture coordinates from two rectangles.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::AddRect(const Rect& area, const Rect& uvArea, const Color& color,
                     const Texture* texture) {
    UiQuad quad;
    // Positions and texture coordinates run in the same order, anticlockwise from the bottom-left
    // with y up, so index i pairs them.
    quad.position[0] = Vector2(area.xMin(), area.yMin());
    quad.position[1] = Vector2(area.xMax(), area.yMin());
    quad.position[2] = Vector2(area.xMax(), area.yMax());
    quad.position[3] = Vector2(area.xMin(), area.yMax());
    quad.uv[0] = Vector2(uvArea.xMin(), uvArea.yMin());
    quad.uv[1] = Vector2(uvArea.xMax(), uvArea.yMin());
    quad.uv[2] = Vector2(uvArea.xMax(), uvArea.yMax());
    quad.uv[3] = Vector2(uvArea.xMin(), uvArea.yMax());
    quad.color = color;
    quad.texture = texture;
    quads_.push_back(quad);
}

} // namespace engine
