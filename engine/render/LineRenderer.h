#pragma once
// A polyline drawn as a ribbon that faces the camera, its width and colour
// running from the start values to the end values along the points.
// Without a material it draws unlit white (tinted by the colours).

#include <vector>

#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer, Renderer)
public:
    std::vector<Vector3> positions; // world space, or local when useWorldSpace is off
    bool useWorldSpace = true;
    bool loop = false;       // joins the last point back to the first
    float startWidth = 0.1f; // metres
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, const Vector3& position); // throws std::out_of_range
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    float WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }

    // The ribbon's vertices and triangles as `camera` sees it.
    void BuildRibbon(const Camera& camera, std::vector<DynamicVertex>& vertices,
                     std::vector<std::uint32_t>& indices) const;

    Bounds bounds() const override;
    void Submit(RenderQueue& queue, const Camera& camera) const override;

    // The unlit white material lines and particles draw with by default.
    static Material& DefaultUnlit();

private:
    std::vector<Vector3> WorldPoints() const;
};

} // namespace engine
