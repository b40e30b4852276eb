/*
 * Divides a mesh in two by a choice of vertices. SimpleSplit leaves the vertex arrays alone and
 * only sorts triangles: FilterTriangles handles each sub-mesh, Assemble joins the parts, and
 * WriteSubMeshes stores both lists. SeparateVerts renumbers vertices, so it runs synchronously
 * through Vertex and Triangle records and fills both meshes anew. Either way both sides keep the
 * sub-mesh count and order, even where a sub-mesh ends up empty, so sub-mesh i of each result
 * comes from sub-mesh i of the source.
 */
#include "toolkit/object/MeshExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

namespace {
using engine::Mesh;
using Indices = std::vector<std::uint32_t>;

constexpr std::uint32_t kMaxUInt16Index = 65535;

// The index triples of one sub-mesh: remaining goes back to the source mesh, separated to its
// copy.
struct Filtered {
    Indices remaining;
    Indices separated;
};

// The triangles of `range` in `indices` (base vertex applied) whose three
// vertices are masked, apart from the others, each list in its original order.
Filtered FilterTriangles(const Indices& indices, const engine::SubMeshDescriptor& range,
                         const std::vector<bool>& mask) {
    Filtered result;
    result.remaining.reserve(static_cast<std::size_t>(range.indexCount));
    engine::ForEachTriangle(indices, range, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // A triangle with only one or two masked vertices stays in remaining, so none is lost. The
        // mask is read unchecked, which relies on CheckSplittable having compared its length with
        // the vertex count.
        Indices& target = mask[a] && mask[b] && mask[c] ? result.separated : result.remaining;
        target.insert(target.end(), {a, b, c});
    });
    return result;
}

// One mesh's whole index list and its ranges, base vertex 0.
struct IndexList {
    Indices indices;
    std::vector<engine::SubMeshDescriptor> ranges;

    // The range is recorded before the insert because its start is the present length: after a
    // part of 6 indices, one of 9 gets start 6 and count 9. An empty part still gets a range,
    // which keeps sub-mesh numbers aligned.
    void Append(const Indices& triangles) {
        ranges.push_back({static_cast<int>(indices.size()), static_cast<int>(triangles.size()), 0});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
};

struct Assembled {
    IndexList remaining;
    IndexList separated;
    bool wide = false; // an index past 16 bits
};

Assembled Assemble(const std::vector<Filtered>& parts) {
    Assembled result;
    for (const Filtered& part : parts) {
        result.remaining.Append(part.remaining);
        result.separated.Append(part.separated);
    }
    // Both lists feed one flag, so the two meshes end up in the same format. A 16-bit source can
    // still need wide indices, because the base vertex has been added in: a stored 100 with base
    // vertex 65500 becomes 65600.
    for (const Indices* list : {&result.remaining.indices, &result.separated.indices}) {
        result.wide =
            result.wide || std::any_of(list->begin(), list->end(),
                                       [](std::uint32_t index) { return index > kMaxUInt16Index; });
    }
    return result;
}

// Runs before any work starts. A mask longer than the vertex count passes, and its extra entries
// are not used; a sub-mesh of 7 indices is refused because 7 % 3 is 1.
void CheckSplittable(const Mesh& mesh, const std::vector<bool>& mask) {
    if (mask.size() < static_cast<std::size_t>(mesh.vertexCount())) {
        throw std::invalid_argument("mask: " + std::to_string(mask.size()) +
                                    " entries for a mesh of " + std::to_string(mesh.vertexCount()) +
                                    " vertices");
    }
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
        if (mesh.GetSubMesh(i).indexCount % 3 != 0) {
            throw std::invalid_argument("mesh: sub-mesh " + std::to_string(i) +
                                        " does not hold whole triangles");
        }
    }
}

// Moves the assembled lists in; the vertices are untouched, so are the bounds.
void WriteSubMeshes(Mesh& mesh, Mesh& separated, Assembled lists) {
    // The format has to change before the lists go in, or the larger indices would not fit.
    // Testing one mesh is enough, as the other began as its copy. A 32-bit mesh is never narrowed.
    if (mesh.indexFormat() == engine::IndexFormat::UInt16 && lists.wide) {
        mesh.SetIndexFormat(engine::IndexFormat::UInt32);
        separated.SetIndexFormat(engine::IndexFormat::UInt32);
    }
    mesh.SetSubMeshes(std::move(lists.remaining.indices), std::move(lists.remaining.ranges));
    separated.SetSubMeshes(std::move(lists.separated.indices), std::move(lists.separated.ranges));
}

// Working records of SeparateVerts.
struct Vertex {
    // Position within the arrays of the vertex's own side; it means nothing until Collect has run
    // for that side.
    int IDX = 0;
    int GroupID = 0; // 0 stays, 1 separated
    engine::Vector3 Coord;
    engine::Vector2 UVCoord;
    engine::BoneWeight boneWeight;
    engine::Vector3 Normal;
};

// Points into the vector made by ReadVertices, so that vector must not grow or go away while
// triangles are in use. In return, a GroupID or IDX set later is seen through the pointers.
struct Triangle {
    const Vertex* first = nullptr;
    const Vertex* second = nullptr;
    const Vertex* third = nullptr;
    int SubMeshIndex = 0;

    bool AllIn(int group) const {
        return first->GroupID == group && second->GroupID == group && third->GroupID == group;
    }
};

// The arrays of one side of the separation; optional ones only when the mesh had them.
struct VertexArrays {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector2> uv;
    std::vector<engine::BoneWeight> weights;
    std::vector<engine::Vector3> normals;
};

std::vector<Vertex> ReadVertices(const Mesh& mesh) {
    std::vector<Vertex> vertices(static_cast<std::size_t>(mesh.vertexCount()));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].Coord = mesh.vertices()[i];
        // An array the mesh lacks leaves the default value in the record, and Collect later leaves
        // it out again.
        if (!mesh.uv().empty()) {
            vertices[i].UVCoord = mesh.uv()[i];
        }
        if (!mesh.boneWeights().empty()) {
            vertices[i].boneWeight = mesh.boneWeights()[i];
        }
        if (!mesh.normals().empty()) {
            vertices[i].Normal = mesh.normals()[i];
        }
    }
    return vertices;
}

std::vector<Triangle> ReadTriangles(const Mesh& mesh, const std::vector<Vertex>& vertices) {
    std::vector<Triangle> triangles;
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const Indices list = mesh.GetTriangles(sub);
        // The bound keeps all three reads inside the list; of 7 indices, two triangles are read
        // and the last index is ignored.
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            triangles.push_back(
                Triangle{&vertices[list[i]], &vertices[list[i + 1]], &vertices[list[i + 2]], sub});
        }
    }
    return triangles;
}

// Appends the vertices of `group` to `arrays`, numbering them there.
void Collect(std::vector<Vertex>& vertices, int group, const Mesh& source, VertexArrays& arrays) {
    for (Vertex& vertex : vertices) {
        if (vertex.GroupID != group) {
            continue;
        }
        // The number is the count collected so far. With groups 0, 1, 0, 1, the vertices of group
        // 1 become 0 and 1. The arrays must start empty for these numbers to match the target
        // mesh.
        vertex.IDX = static_cast<int>(arrays.positions.size());
        arrays.positions.push_back(vertex.Coord);
        if (!source.uv().empty()) {
            arrays.uv.push_back(vertex.UVCoord);
        }
        if (!source.boneWeights().empty()) {
            arrays.weights.push_back(vertex.boneWeight);
        }
        if (!source.normals().empty()) {
            arrays.normals.push_back(vertex.Normal);
        }
    }
}

void Fill(Mesh& target, VertexArrays arrays, const std::vector<engine::Matrix4x4>& bindposes,
          const std::vector<Triangle>& triangles, int group, int subMeshCount) {
    target.SetVertices(std::move(arrays.positions));
    target.SetUV(std::move(arrays.uv));
    target.SetBoneWeights(std::move(arrays.weights));
    target.SetNormals(std::move(arrays.normals));
    target.SetBindposes(bindposes);
    target.SetSubMeshCount(subMeshCount);
    std::vector<Indices> lists(static_cast<std::size_t>(subMeshCount));
    for (const Triangle& triangle : triangles) {
        // A triangle across both groups fails this test for either group, which is how it gets
        // dropped. The test also guarantees that each IDX below refers to this target's own
        // arrays.
        if (triangle.AllIn(group)) {
            Indices& list = lists[static_cast<std::size_t>(triangle.SubMeshIndex)];
            for (const Vertex* vertex : {triangle.first, triangle.second, triangle.third}) {
                list.push_back(static_cast<std::uint32_t>(vertex->IDX));
            }
        }
    }
    for (int sub = 0; sub < subMeshCount; ++sub) {
        target.SetTriangles(lists[static_cast<std::size_t>(sub)], sub, 0);
    }
    target.RecalculateBounds();
    // Tangents are derived from normals and UVs, so they are left out when either is absent, as on
    // a side that received no vertices.
    if (!target.normals().empty() && !target.uv().empty()) {
        target.RecalculateTangents();
    }
}
} // namespace

std::unique_ptr<Mesh> MeshExtensions::Copy(const Mesh& mesh) {
    return mesh.Copy();
}

engine::SkinnedMeshRenderer& MeshExtensions::Copy(const engine::SkinnedMeshRenderer& skinnedMesh,
                                                  engine::Transform& Destination) {
    engine::SceneObject& object = skinnedMesh.scene().CreateObject(skinnedMesh.name());
    object.transform().SetParent(&Destination, true);
    auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.materials = skinnedMesh.materials;
    renderer.sharedMesh = skinnedMesh.sharedMesh;
    renderer.bones = skinnedMesh.bones;
    renderer.rootBone = skinnedMesh.rootBone;
    return renderer;
}

engine::Task<std::unique_ptr<Mesh>> MeshExtensions::SimpleSplit(engine::Ref<Mesh> mesh,
                                                                std::vector<bool> mask) {
    if (!mesh) {
        throw std::invalid_argument("mesh: none to split");
    }
    CheckSplittable(*mesh, mask);
    // Copies share the mesh's arrays, so nothing large is copied on this thread; the
    // workers read handles that stay valid whatever happens to the mesh meanwhile.
    const std::uint64_t version = mesh->version();
    // Copied before the first co_await, so its vertices belong to the version just noted. Its
    // index lists are replaced at the end.
    std::unique_ptr<Mesh> separated = Copy(*mesh);
    auto sharedMask = std::make_shared<const std::vector<bool>>(std::move(mask));
    const std::shared_ptr<const Indices> indices = mesh->ShareIndices();
    std::vector<engine::SubMeshDescriptor> ranges;
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
        ranges.push_back(mesh->GetSubMesh(sub));
    }
    std::vector<Filtered> parts;
    // Each job is awaited before the next begins, so parts stays in sub-mesh order, as Assemble
    // needs.
    for (const engine::SubMeshDescriptor& range : ranges) {
        // A named task: co_await on a temporary inside a call is fragile in GCC 12.
        engine::WorkerTask<Filtered> filter = engine::RunOnWorker(
            [indices, range, sharedMask] { return FilterTriangles(*indices, range, *sharedMask); });
        parts.push_back(co_await filter);
    }
    engine::WorkerTask<Assembled> assemble =
        engine::RunOnWorker([parts = std::move(parts)] { return Assemble(parts); });
    Assembled lists = co_await assemble;
    // Other code may have run during the awaits, so the mesh is checked again. The lists came from
    // its old indices and would overwrite newer ones. No await follows these checks, so they still
    // hold when the results are written.
    if (!mesh) {
        throw std::runtime_error("mesh: destroyed before its split was done");
    }
    if (mesh->version() != version) {
        throw std::runtime_error("mesh: changed before its split was done");
    }
    WriteSubMeshes(*mesh, *separated, std::move(lists));
    co_return separated;
}

std::unique_ptr<Mesh> MeshExtensions::SeparateVerts(Mesh& mesh, const std::vector<int>& indices) {
    for (int index : indices) {
        if (index < 0 || index >= mesh.vertexCount()) {
            throw std::invalid_argument("indices: vertex " + std::to_string(index) +
                                        " is outside the mesh of " +
                                        std::to_string(mesh.vertexCount()) + " vertices");
        }
    }
    // Everything taken from the mesh is read out before Clear empties it. The triangles are built
    // before the groups are set, which works because they only point at the vertices.
    std::vector<Vertex> vertices = ReadVertices(mesh);
    const std::vector<Triangle> triangles = ReadTriangles(mesh, vertices);
    const std::vector<engine::Matrix4x4> bindposes = mesh.bindposes();
    const int subMeshCount = mesh.subMeshCount();
    for (int index : indices) {
        // Setting a flag makes duplicates in the list harmless.
        vertices[static_cast<std::size_t>(index)].GroupID = 1;
    }
    VertexArrays kept;
    VertexArrays apart;
    // Both calls must come before Clear, since they look at the mesh to see which optional arrays
    // exist. They must also precede Fill, which reads the new numbers.
    Collect(vertices, 0, mesh, kept);
    Collect(vertices, 1, mesh, apart);

    auto separated = std::make_unique<Mesh>();
    separated->name = mesh.name;
    // For triangles (0,1,2) and (2,1,3) with vertices 1, 2 and 3 listed, those become 0, 1 and 2
    // here and the second triangle is stored as (1,0,2). The first one is dropped, and the mesh
    // keeps vertex 0 alone.
    Fill(*separated, std::move(apart), bindposes, triangles, 1, subMeshCount);
    mesh.Clear();
    Fill(mesh, std::move(kept), bindposes, triangles, 0, subMeshCount);
    return separated;
}

} // namespace toolkit
