/*
 * Turns a list of points into a flat ribbon that faces the camera and queues it for drawing.
 * Submit() calls BuildRibbon(), which takes its points from WorldPoints() and emits two vertices
 * per point and two triangles per segment. The shape depends on the camera, so it is rebuilt at
 * each Submit(). bounds() starts from the same points.
 */
#include "engine/render/LineRenderer.h"

#include <stdexcept>

#include "engine/core/AssetCache.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& LineRenderer::StaticType() {
    static const TypeInfo& type =
        DefineComponent<LineRenderer, Renderer>("LineRenderer", [](TypeBuilder<LineRenderer>& t) {
            t.Field("positions", &LineRenderer::positions)
                .Field("useWorldSpace", &LineRenderer::useWorldSpace)
                .Field("loop", &LineRenderer::loop)
                .Field("startWidth", &LineRenderer::startWidth)
                .Field("endWidth", &LineRenderer::endWidth)
                .Field("startColor", &LineRenderer::startColor)
                .Field("endColor", &LineRenderer::endColor);
        });
    return type;
}

// Made once, on first use, and owned by the process-wide cache. Lines without a material share it,
// so changing it affects them all.
Material& LineRenderer::DefaultUnlit() {
    static Material& material = []() -> Material& {
        auto& made = AssetCache::Process().Adopt(std::make_unique<Material>());
        made.name = "Default Unlit";
        made.lit = false;
        return made;
    }();
    return material;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        throw std::out_of_range("index must be in [0, positionCount)");
    }
    positions[static_cast<std::size_t>(index)] = position;
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> points = positions;
    if (!useWorldSpace) {
        const Matrix4x4& m = transform().localToWorldMatrix();
        for (Vector3& p : points) {
            p = m.MultiplyPoint3x4(p);
        }
    }
    // A closed line repeats its first point: 4 points become 5. Two points are left alone, as
    // closing them would only retrace the one segment.
    if (loop && points.size() > 2) {
        points.push_back(points.front());
    }
    return points;
}

void LineRenderer::BuildRibbon(const Camera& camera, std::vector<DynamicVertex>& vertices,
                               std::vector<std::uint32_t>& indices) const {
    const std::vector<Vector3> points = WorldPoints();
    // One point has no direction, and last would be 0 in the division for t below.
    if (points.size() < 2) {
        return;
    }
    const Vector3 eye = camera.transform().position();
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        // Inner points use the line from the previous to the next neighbour, which smooths the
        // joints; the two ends use their single segment.
        const Vector3 along = points[std::min(i + 1, last)] - points[i == 0 ? 0 : i - 1];
        const Vector3 toEye = camera.orthographic ? -camera.transform().forward() : eye - points[i];
        Vector3 side = Vector3::Cross(along, toEye).normalized();
        // The cross product vanishes when the line runs straight at the eye or neighbouring points
        // coincide, so some perpendicular is used to keep the ribbon's width.
        if (side == Vector3::zero()) {
            side = Vector3::AnyPerpendicular(along.normalized());
        }
        // t counts points, not length: five points get 0, 0.25, 0.5, 0.75 and 1 however they are
        // spaced.
        const float t = static_cast<float>(i) / static_cast<float>(last);
        const Vector3 offset = side * (WidthAt(t) * 0.5f);
        const Color color = Color::Lerp(startColor, endColor, t);
        // Offsetting by the current size lets the ribbon be appended to vertices already in the
        // buffer.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({points[i] - offset, {t, 0.0f}, color});
        vertices.push_back({points[i] + offset, {t, 1.0f}, color});
        if (i < last) {
            // base + 2 and base + 3 are the next point's pair, pushed in the next pass; the last
            // point has none, hence the check.
            indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
    }
}

Bounds LineRenderer::bounds() const {
    const std::vector<Vector3> points = WorldPoints();
    // Starts at the first point so that the origin is not drawn in; an empty line gets a box at
    // the transform's position.
    Bounds box(points.empty() ? transform().position() : points.front(), Vector3::zero());
    for (const Vector3& p : points) {
        box.Encapsulate(p);
    }
    box.Expand(Mathf::Max(startWidth, endWidth));
    return box;
}

void LineRenderer::Submit(RenderQueue& queue, const Camera& camera) const {
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;
    BuildRibbon(camera, vertices, indices);
    // MaterialFor(0) is used only when the list has an entry.
    queue.AddDynamic(vertices, indices, materials.empty() ? DefaultUnlit() : MaterialFor(0));
}

} // namespace engine
