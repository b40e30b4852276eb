/*
 * Stores and edits triangle geometry, derives bounds, normals and tangents from it, and shares
 * built-in primitives through the asset cache. Vertices come first, because the attribute and
 * index setters check against their count; the Recalculate methods then work from what is stored.
 * Sub-mesh ranges index one common list, so edits to that list have to keep the ranges in step.
 * Changes to arrays or ranges bump the version, which triggers a new upload. Scene JSON passes
 * through the codec to CreateBuiltin, and the description kept there is what gets written back.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/AssetCache.h"
#include "engine/render/MeshBuiltins.h"

namespace engine {

// Zero passes for any mesh and removes the attribute. With 4 vertices, 0 or 4 entries are accepted
// and 3 throws; with no vertices yet, any non-empty attribute throws.
void Mesh::CheckCount(std::size_t count, const char* what) const {
    if (count != 0 && count != vertices().size()) {
        throw std::invalid_argument(std::string(what) +
                                    " must be empty or hold one entry per vertex");
    }
}

// Neither bounds nor normals follow from this call; use the Recalculate methods afterwards when
// the shape has changed.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_.Set(std::move(vertices));
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    CheckCount(normals.size(), "normals");
    normals_.Set(std::move(normals));
    MarkChanged();
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    CheckCount(tangents.size(), "tangents");
    tangents_.Set(std::move(tangents));
    MarkChanged();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    CheckCount(uv.size(), "uv");
    uv_.Set(std::move(uv));
    MarkChanged();
}

void Mesh::SetColors(std::vector<Color> colors) {
    CheckCount(colors.size(), "colors");
    colors_.Set(std::move(colors));
    MarkChanged();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    CheckCount(weights.size(), "boneWeights");
    boneWeights_.Set(std::move(weights));
    MarkChanged();
}

// The length is not tied to the vertex count, so CheckCount does not apply here.
void Mesh::SetBindposes(std::vector<Matrix4x4> bindposes) {
    bindposes_.Set(std::move(bindposes));
    MarkChanged();
}

void Mesh::SetIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16 && vertices().size() > 65535) {
        throw std::invalid_argument("indexFormat UInt16 holds at most 65535 vertices");
    }
    indexFormat_ = format;
    MarkChanged();
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 0) {
        throw std::invalid_argument("subMeshCount must be >= 0");
    }
    // Drops sub-meshes from the back together with their indices. In the back-to-back layout that
    // SetTriangles builds, the last range is the tail of the list, so no remaining indexStart has
    // to move.
    while (static_cast<int>(subMeshes_.size()) > count) {
        const SubMeshDescriptor dropped = subMeshes_.back();
        subMeshes_.pop_back();
        std::vector<std::uint32_t>& indices = indices_.Edit();
        indices.erase(indices.begin() + dropped.indexStart,
                      indices.begin() + dropped.indexStart + dropped.indexCount);
    }
    while (static_cast<int>(subMeshes_.size()) < count) {
        // A new sub-mesh is an empty range at the end of the list: with 36 indices stored it
        // becomes {36, 0, 0}, where SetTriangles can later insert.
        subMeshes_.push_back({static_cast<int>(indices().size()), 0, 0});
    }
    MarkChanged();
}

const SubMeshDescriptor& Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= subMeshCount()) {
        throw std::out_of_range("subMesh index out of range");
    }
    return subMeshes_[static_cast<std::size_t>(index)];
}

void Mesh::SetTriangles(const std::vector<std::uint32_t>& triangles, int subMesh, int baseVertex) {
    if (subMesh < 0) {
        throw std::invalid_argument("subMesh must be >= 0");
    }
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument("triangles must hold three indices per triangle");
    }
    // Checks the index after the base vertex is added, in 64 bits so that the sum can't wrap. With
    // 4 vertices and baseVertex 2, index 1 reaches vertex 3 and passes, while index 2 reaches 4
    // and throws.
    for (std::uint32_t index : triangles) {
        if (static_cast<std::int64_t>(index) + baseVertex >= vertexCount() ||
            static_cast<std::int64_t>(index) + baseVertex < 0) {
            throw std::invalid_argument("triangles index out of the vertex range");
        }
    }
    // Growing waits until the checks have passed, so rejected input leaves the mesh unchanged. It
    // must also come before the reference to the target is taken, as push_back may move the
    // descriptors.
    if (subMesh >= subMeshCount()) {
        SetSubMeshCount(subMesh + 1);
    }
    // Splice the new range in place of the old one and shift the ranges after it.
    SubMeshDescriptor& target = subMeshes_[static_cast<std::size_t>(subMesh)];
    // Taken before indexCount is overwritten. Example: ranges of 6 and 3 indices start at 0 and 6;
    // giving the first one 12 indices makes delta 6, and the second then starts at 12. A shorter
    // list gives a negative delta.
    const int delta = static_cast<int>(triangles.size()) - target.indexCount;
    // Edit gives this mesh a list it may write to; copies and handles that shared the old list
    // keep their values.
    std::vector<std::uint32_t>& indices = indices_.Edit();
    indices.erase(indices.begin() + target.indexStart,
                  indices.begin() + target.indexStart + target.indexCount);
    indices.insert(indices.begin() + target.indexStart, triangles.begin(), triangles.end());
    target.indexCount = static_cast<int>(triangles.size());
    target.baseVertex = baseVertex;
    for (std::size_t i = static_cast<std::size_t>(subMesh) + 1; i < subMeshes_.size(); ++i) {
        subMeshes_[i].indexStart += delta;
    }
    MarkChanged();
}

std::vector<std::uint32_t> Mesh::GetTriangles(int subMesh) const {
    const SubMeshDescriptor& range = GetSubMesh(subMesh);
    std::vector<std::uint32_t> triangles;
    triangles.reserve(static_cast<std::size_t>(range.indexCount));
    for (int i = 0; i < range.indexCount; ++i) {
        // A negative base works through unsigned wrap-around: index 5 with base -2 gives 3. The
        // setters have checked that the sum is a valid vertex.
        triangles.push_back(indices()[static_cast<std::size_t>(range.indexStart + i)] +
                            static_cast<std::uint32_t>(range.baseVertex));
    }
    return triangles;
}

void Mesh::SetSubMeshes(std::vector<std::uint32_t> indices,
                        std::vector<SubMeshDescriptor> subMeshes) {
    const auto vertexCount = static_cast<std::int64_t>(vertices().size());
    for (const SubMeshDescriptor& range : subMeshes) {
        // Negative values must be ruled out before the casts, which would turn -1 into a huge
        // size. Adding as size_t also avoids int overflow for large ranges.
        if (range.indexStart < 0 || range.indexCount < 0 || range.indexCount % 3 != 0 ||
            static_cast<std::size_t>(range.indexStart) +
                    static_cast<std::size_t>(range.indexCount) >
                indices.size()) {
            throw std::invalid_argument("subMeshes: a range outside the index list");
        }
        const auto first = indices.begin() + range.indexStart;
        const auto last = first + range.indexCount;
        // An empty range is skipped because max_element would return `last`, which must not be
        // dereferenced. The extremes are enough, since the base shifts all indices of a range
        // alike: indices 0 to 3 with base 4 need 8 vertices.
        if (first != last &&
            (*std::max_element(first, last) + static_cast<std::int64_t>(range.baseVertex) >=
                 vertexCount ||
             *std::min_element(first, last) + static_cast<std::int64_t>(range.baseVertex) < 0)) {
            throw std::invalid_argument("indices: an index out of the vertex range");
        }
    }
    indices_.Set(std::move(indices));
    subMeshes_ = std::move(subMeshes);
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    const std::vector<Vector3>& vertices = this->vertices();
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of the box: x values 2 and
    // 5 give 2 to 5, not 0 to 5.
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// The cross product's length is twice the triangle's area, so summing it unnormalized lets larger
// faces weigh more. Vertices are smoothed by index: two vertices at the same position keep
// separate normals, which preserves hard edges.
void Mesh::RecalculateNormals() {
    const std::vector<Vector3>& vertices = this->vertices();
    std::vector<Vector3> sums(vertices.size());
    for (int s = 0; s < subMeshCount(); ++s) {
        const auto triangles = GetTriangles(s);
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const Vector3& a = vertices[triangles[t]];
            const Vector3& b = vertices[triangles[t + 1]];
            const Vector3& c = vertices[triangles[t + 2]];
            // Clockwise from the front: this cross product points out of the front.
            const Vector3 face = Vector3::Cross(b - a, c - a);
            for (std::size_t k = 0; k < 3; ++k) {
                sums[triangles[t + k]] += face;
            }
        }
    }
    for (Vector3& n : sums) {
        n = n.normalized();
    }
    normals_.Set(std::move(sums));
    MarkChanged();
}

// Finds, per triangle, the object-space directions in which u and v grow, sums them at the
// vertices, then makes each tangent perpendicular to its normal. Run it after RecalculateNormals
// when the normals are to change too.
void Mesh::RecalculateTangents() {
    const std::vector<Vector3>& vertices = this->vertices();
    const std::vector<Vector3>& normals = this->normals();
    const std::vector<Vector2>& uv = this->uv();
    if (normals.size() != vertices.size() || uv.size() != vertices.size()) {
        throw std::logic_error("RecalculateTangents needs normals and uv on every vertex");
    }
    std::vector<Vector3> tan(vertices.size());
    std::vector<Vector3> bitan(vertices.size());
    for (int s = 0; s < subMeshCount(); ++s) {
        const auto triangles = GetTriangles(s);
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const std::uint32_t i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
            const Vector3 e1 = vertices[i1] - vertices[i0];
            const Vector3 e2 = vertices[i2] - vertices[i0];
            const Vector2 d1 = uv[i1] - uv[i0];
            const Vector2 d2 = uv[i2] - uv[i0];
            const float det = d1.x * d2.y - d2.x * d1.y;
            // A determinant near zero means the triangle has almost no area in uv space. It gives
            // no usable direction, and dividing by it would swamp the sums of its neighbours.
            if (Mathf::Abs(det) < 1e-12f) {
                continue;
            }
            const float r = 1.0f / det;
            // Solves e1 = d1.x * S + d1.y * T and e2 = d2.x * S + d2.y * T for S and T. With d1 =
            // (1, 0) and d2 = (0, 1), det is 1, sdir is e1 and tdir is e2.
            const Vector3 sdir = (e1 * d2.y - e2 * d1.y) * r;
            const Vector3 tdir = (e2 * d1.x - e1 * d2.x) * r;
            for (std::uint32_t i : {i0, i1, i2}) {
                tan[i] += sdir;
                bitan[i] += tdir;
            }
        }
    }
    std::vector<Vector4> tangents(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vector3 n = normals[i];
        Vector3 t = tan[i];
        Vector3::OrthoNormalize(n, t);
        // Keeps the handedness, so that the bitangent can be rebuilt as cross(n, t) * w. Mirrored
        // uv gives -1; a dot product of exactly zero gives 1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = Vector4(t.x, t.y, t.z, w);
    }
    tangents_.Set(std::move(tangents));
    MarkChanged();
}

void Mesh::Clear() {
    vertices_.Set({});
    normals_.Set({});
    tangents_.Set({});
    uv_.Set({});
    colors_.Set({});
    boneWeights_.Set({});
    indices_.Set({});
    subMeshes_.clear();
    bounds_ = Bounds();
    // The version counts on instead of restarting, so a holder of an older number still sees a
    // change.
    MarkChanged();
}

Ref<Mesh> Mesh::Clone() const {
    return Ref<Mesh>(AssetCache::Current().Adopt(Copy()));
}

// The description is left out, so an edited copy is not written to a scene as the built-in it came
// from. The version is left out too and starts at 1 in the copy.
std::unique_ptr<Mesh> Mesh::Copy() const {
    auto copy = std::make_unique<Mesh>();
    copy->name = name;
    copy->vertices_ = vertices_;
    copy->normals_ = normals_;
    copy->tangents_ = tangents_;
    copy->uv_ = uv_;
    copy->colors_ = colors_;
    copy->boneWeights_ = boneWeights_;
    copy->bindposes_ = bindposes_;
    copy->indices_ = indices_;
    copy->subMeshes_ = subMeshes_;
    copy->indexFormat_ = indexFormat_;
    copy->bounds_ = bounds_;
    return copy;
}

Ref<Mesh> Mesh::Create() {
    return Ref<Mesh>(AssetCache::Current().Adopt(std::make_unique<Mesh>()));
}

namespace {
// Built-in parameters are numbers or short number lists; checked before the
// description becomes a cache key.
void RequireFlatParams(const nlohmann::json& params) {
    if (params.is_null()) {
        return;
    }
    for (const auto& [key, value] : params.items()) {
        // The codec passes its whole object through this check, so the "mesh" name is let through
        // as the one permitted string.
        if (key == "mesh" && value.is_string()) {
            continue;
        }
        const bool flat = value.is_number() ||
                          (value.is_array() && value.size() <= 4 &&
                           std::all_of(value.begin(), value.end(),
                                       [](const nlohmann::json& c) { return c.is_number(); }));
        if (!flat) {
            throw std::invalid_argument("parameter '" + key + "' must be a number or [x, y, z]");
        }
    }
}
} // namespace

// The returned mesh is shared with other callers using the same key, so take a Clone before
// editing it for one user.
Ref<Mesh> Mesh::CreateBuiltin(std::string_view name, const nlohmann::json& params) {
    if (!params.is_object() && !params.is_null()) {
        throw std::invalid_argument("params must be a JSON object");
    }
    RequireFlatParams(params);
    nlohmann::json description = params.is_null() ? nlohmann::json::object() : params;
    // Set after copying the parameters, so `name` wins over a "mesh" entry they may hold.
    description["mesh"] = std::string(name);
    // Objects in nlohmann::json keep their keys sorted, so the order in which parameters were
    // given does not affect the key.
    const std::string key = description.dump();
    if (auto* cached = AssetCache::Current().Find<Mesh>(key)) {
        return Ref<Mesh>(cached);
    }
    // Building comes before Adopt and Remember, so a name or parameter that makes it throw leaves
    // nothing in the cache.
    auto mesh = BuildBuiltinMesh(name, params.is_null() ? nlohmann::json::object() : params);
    mesh->SetDescription(description);
    Mesh& kept = AssetCache::Current().Adopt(std::move(mesh));
    AssetCache::Current().Remember(key, kept);
    return Ref<Mesh>(kept);
}

void JsonCodec<Ref<Mesh>>::Read(const nlohmann::json& json, Ref<Mesh>& value,
                                ReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    if (!json.is_object() || !json.contains("mesh") || !json["mesh"].is_string()) {
        context.Error("expected a built-in mesh {\"mesh\": \"cube\", ...} or null");
        return;
    }
    try {
        RequireFlatParams(json); // before the copy, which would walk any depth
        nlohmann::json params = json;
        params.erase("mesh");
        // The name travels separately, so the parameters go in without it. If this throws, `value`
        // keeps its earlier content and the context gets the message.
        value = Mesh::CreateBuiltin(json["mesh"].get<std::string>(), params);
    } catch (const std::exception& error) {
        context.Error(error.what());
    }
}

// A mesh without a description, such as one from Create or Clone, is written as null, just like an
// empty reference.
nlohmann::json JsonCodec<Ref<Mesh>>::Write(const Ref<Mesh>& value, WriteContext&) {
    return value ? value->description() : nlohmann::json();
}

} // namespace engine
