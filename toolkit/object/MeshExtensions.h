#pragma once
// Copying meshes and splitting a mesh in two by a set of its vertices (used to
// cut a limb out of a skinned character mesh).
//
// SimpleSplit moves every triangle whose three vertices are masked into a
// copy of the mesh; both keep every vertex. The per-triangle test runs on a
// worker, one sub-mesh at a time, and a last worker step assembles both index
// lists, over read-only handles of the index list and a copy of the mask;
// the main thread only takes the handles and moves the results in. Indices are 32-bit
// throughout and written back in the mesh's own format (both meshes switch to
// 32-bit when an index needs it). Every check happens before anything
// changes, and the sub-meshes are written only once all are computed, so a
// failure leaves the mesh as it was.
//
// SeparateVerts also separates the vertex data: the mesh keeps the vertices
// not listed and the triangles made only of them, the result gets the listed
// vertices and theirs; triangles with vertices in both groups are dropped.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Task.h"

namespace toolkit {

class MeshExtensions {
public:
    // A full, independent copy, owned by the caller (a renderer's AdoptMesh keeps it).
    static std::unique_ptr<engine::Mesh> Copy(const engine::Mesh& mesh);
    // A new object named like `skinnedMesh`'s, child of `Destination` (its world
    // pose kept), with a skinned renderer sharing the source's materials, mesh,
    // bones and root bone.
    static engine::SkinnedMeshRenderer& Copy(const engine::SkinnedMeshRenderer& skinnedMesh,
                                             engine::Transform& Destination);
    // Moves the triangles whose vertices are all masked into a copy, which is
    // the result. Fails (std::invalid_argument) for a missing mesh, a mask
    // shorter than the vertex count or a sub-mesh whose index count is not a
    // multiple of 3; (std::runtime_error) when the mesh is destroyed or changed
    // before the split is done. Await it from a sequence of the caller's.
    static engine::Task<std::unique_ptr<engine::Mesh>> SimpleSplit(engine::Ref<engine::Mesh> mesh,
                                                                   std::vector<bool> mask);
    // Separates the vertices listed in `indices` into a new mesh; throws
    // std::invalid_argument naming "indices" for an index outside the mesh,
    // before touching it. Missing UV, normal or bone weight arrays stay absent.
    static std::unique_ptr<engine::Mesh> SeparateVerts(engine::Mesh& mesh,
                                                       const std::vector<int>& indices);
};

} // namespace toolkit
