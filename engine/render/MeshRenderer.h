#pragma once
// Draws the MeshFilter's mesh of its object, one material per sub-mesh.

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, Renderer)
public:
    Bounds bounds() const override;
    void Submit(RenderQueue& queue, const Camera& camera) const override;
    // The MeshFilter of this object, or nullptr.
    MeshFilter* filter() const;
};

} // namespace engine
