/*
 * Connects an object's MeshFilter to the render queue, looking the filter up on each call so that
 * a changed mesh takes effect at once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& MeshRenderer::StaticType() {
    static const TypeInfo& type = DefineComponent<MeshRenderer, Renderer>("MeshRenderer");
    return type;
}

MeshFilter* MeshRenderer::filter() const {
    return GetComponent<MeshFilter>();
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* meshFilter = filter();
    // Without a mesh the bounds shrink to a point at the object's position.
    if (!meshFilter || !meshFilter->sharedMesh) {
        return Bounds(transform().position(), Vector3::zero());
    }
    return TransformBounds(meshFilter->sharedMesh->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::Submit(RenderQueue& queue, const Camera&) const {
    const MeshFilter* meshFilter = filter();
    const Mesh* mesh = meshFilter ? meshFilter->sharedMesh.get() : nullptr;
    if (!mesh) {
        return;
    }
    const Matrix4x4& model = transform().localToWorldMatrix();
    // Each sub-mesh becomes its own queue entry, because each may use a different material.
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        queue.AddMesh(*mesh, s, MaterialFor(s), model);
    }
}

} // namespace engine
