#pragma once
// Draws a mesh deformed by a skeleton, skinned on the GPU with four weights
// per vertex: each vertex moves with Σ weight_i · bone_i.localToWorld ·
// bindpose_i. Bones are plain transforms and can be re-bound at any time; a
// missing bone leaves its vertices at rest relative to this renderer.
// At most GlDevice::kMaxBones (64) bones are used.

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer, Renderer)
public:
    Ref<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones; // index i pairs with the mesh's bindposes[i]
    Ref<Transform> rootBone;           // centre of the bounds; this object when empty

    // Draws `mesh` and keeps it until the renderer dies or adopts another, so
    // meshes made at run time (copies, split halves) do not outlive their use.
    void AdoptMesh(std::unique_ptr<Mesh> mesh);
    // The adopted mesh dies with the component, not with its memory at the end
    // of the pass, so handles to it read empty from the destruction on.
    void OnDestroy() override;

    // The world matrices the vertices are skinned with (bone · bind pose).
    std::vector<Matrix4x4> SkinMatrices() const;
    // World positions of the skinned vertices, computed on the CPU (what the GPU draws).
    std::vector<Vector3> BakeVertices() const;

    Bounds bounds() const override;
    void Submit(RenderQueue& queue, const Camera& camera) const override;

private:
    std::unique_ptr<Mesh> ownMesh_;
};

} // namespace engine
