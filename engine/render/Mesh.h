#pragma once
// Triangle geometry: vertex attributes in parallel arrays, sub-meshes that
// each draw a range of the index list (offset by a base vertex), four bone
// weights per vertex with the bind poses of a skinned mesh, and object-space
// bounds. Front faces wind clockwise seen from the front (left-handed world).
// The GL backend re-uploads a mesh whenever `version()` changes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SharedArray.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/reflect/JsonCodec.h"

namespace engine {

enum class IndexFormat { UInt16, UInt32 };

// Up to four influences; weights sum to 1 for a skinned vertex.
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{1.0f, 0.0f, 0.0f, 0.0f};
};

struct SubMeshDescriptor {
    int indexStart = 0; // first entry of the index list
    int indexCount = 0;
    int baseVertex = 0; // added to every index of the range
};

class Mesh : public Object {
public:
    std::string name;

    Mesh() = default;

    const std::vector<Vector3>& vertices() const { return vertices_.get(); }
    const std::vector<Vector3>& normals() const { return normals_.get(); }
    const std::vector<Vector4>& tangents() const { return tangents_.get(); } // w: bitangent sign
    const std::vector<Vector2>& uv() const { return uv_.get(); }
    const std::vector<Color>& colors() const { return colors_.get(); }
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_.get(); }
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_.get(); }
    const std::vector<std::uint32_t>& indices() const { return indices_.get(); }
    int vertexCount() const { return static_cast<int>(vertices().size()); }
    // Read-only handles to the current positions and index list: they keep their values
    // whatever later happens to the mesh, so a worker thread may read them.
    std::shared_ptr<const std::vector<Vector3>> ShareVertices() const { return vertices_.Share(); }
    std::shared_ptr<const std::vector<std::uint32_t>> ShareIndices() const {
        return indices_.Share();
    }

    // Optional attributes are empty or have one entry per vertex; setters
    // throw std::invalid_argument for any other count.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetTangents(std::vector<Vector4> tangents);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    void SetBoneWeights(std::vector<BoneWeight> weights);
    void SetBindposes(std::vector<Matrix4x4> bindposes);

    IndexFormat indexFormat() const { return indexFormat_; }
    // 16-bit indices reach 65535 vertices; throws when the mesh is larger.
    void SetIndexFormat(IndexFormat format);
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    const SubMeshDescriptor& GetSubMesh(int index) const;
    // Triangles (three indices each, relative to baseVertex) of sub-mesh `subMesh`,
    // replacing its previous ones; grows the sub-mesh count when needed.
    void SetTriangles(const std::vector<std::uint32_t>& triangles, int subMesh, int baseVertex = 0);
    // The triangles of one sub-mesh, base vertex applied.
    std::vector<std::uint32_t> GetTriangles(int subMesh) const;
    // Replaces the whole index list and its sub-mesh ranges at once; throws
    // std::invalid_argument, changing nothing, for a range outside the list, a
    // range that is not whole triangles or an index outside the vertices.
    void SetSubMeshes(std::vector<std::uint32_t> indices, std::vector<SubMeshDescriptor> subMeshes);

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Area-weighted face normals averaged at each vertex.
    void RecalculateNormals();
    // Needs normals and uv.
    void RecalculateTangents();
    void Clear();

    // An independent copy (owned by the asset cache), remembering no description.
    // Copies share their arrays until one of them writes, so copying is cheap.
    Ref<Mesh> Clone() const;
    // The same copy owned by the caller.
    std::unique_ptr<Mesh> Copy() const;

    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // What scene files store: {"mesh": "capsule", ...} for built-ins, else null.
    const nlohmann::json& description() const { return description_; }
    void SetDescription(nlohmann::json description) { description_ = std::move(description); }

    // A built-in primitive, shared by every caller with the same parameters:
    //  cube     size (number or [x, y, z], 1)
    //  sphere   radius 0.5, segments 24, rings 16
    //  capsule  radius 0.5, height 2 (total, along y), segments 24, rings 8 (per cap)
    //  cylinder radius 0.5, height 2 (along y), segments 24
    //  plane    width 10 (x), length 10 (z), segments 10; faces +y
    //  quad     width 1, height 1 in the xy plane; faces -z (towards a default camera)
    //  humanoid segments 1 (per box edge); the skinned body of HumanoidBody.h, two sub-meshes
    // Throws std::invalid_argument for an unknown name or a bad parameter.
    static Ref<Mesh> CreateBuiltin(std::string_view name,
                                   const nlohmann::json& params = nlohmann::json::object());
    // A new empty mesh owned by the asset cache.
    static Ref<Mesh> Create();

private:
    void CheckCount(std::size_t count, const char* what) const;

    SharedArray<Vector3> vertices_;
    SharedArray<Vector3> normals_;
    SharedArray<Vector4> tangents_;
    SharedArray<Vector2> uv_;
    SharedArray<Color> colors_;
    SharedArray<BoneWeight> boneWeights_;
    SharedArray<Matrix4x4> bindposes_;
    SharedArray<std::uint32_t> indices_;
    std::vector<SubMeshDescriptor> subMeshes_;
    IndexFormat indexFormat_ = IndexFormat::UInt32;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    nlohmann::json description_;
};

// Calls visit(a, b, c) with the vertex indices (base vertex applied) of each triangle of
// `range` in `indices` (a mesh's index list, or a handle to it), in order.
template <typename Visit>
void ForEachTriangle(const std::vector<std::uint32_t>& indices, const SubMeshDescriptor& range,
                     Visit&& visit) {
    const auto base = static_cast<std::uint32_t>(range.baseVertex);
    const auto first = static_cast<std::size_t>(range.indexStart);
    const std::size_t last = first + static_cast<std::size_t>(range.indexCount);
    for (std::size_t i = first; i + 2 < last; i += 3) {
        visit(indices[i] + base, indices[i + 1] + base, indices[i + 2] + base);
    }
}

// {"mesh": "capsule", "radius": 0.5, "height": 2}; null for none.
template <> struct JsonCodec<Ref<Mesh>> {
    static void Read(const nlohmann::json& json, Ref<Mesh>& value, ReadContext& context);
    static nlohmann::json Write(const Ref<Mesh>& value, WriteContext& context);
};

} // namespace engine
