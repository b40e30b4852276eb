/*
 * Collects draw items and puts them in drawing order. The Add methods append one Item each and
 * copy bones, vertices and indices into arrays shared by the whole queue, where the item keeps
 * just an offset and a count. Meshes and materials are held by pointer, so they must outlive the
 * use of the queue. Sort moves items but not the shared arrays, which keeps the offsets valid
 * until Clear empties everything together.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

void RenderQueue::AddMesh(const Mesh& mesh, int subMesh, const Material& material,
                          const Matrix4x4& model) {
    Item item;
    item.kind = Kind::Mesh;
    item.mesh = &mesh;
    item.subMesh = subMesh;
    item.material = &material;
    item.model = model;
    items_.push_back(item);
}

void RenderQueue::AddSkinned(const Mesh& mesh, int subMesh, const Material& material,
                             std::span<const Matrix4x4> bones, const Vector3& center) {
    Item item;
    item.kind = Kind::Skinned;
    item.mesh = &mesh;
    item.subMesh = subMesh;
    item.material = &material;
    // The mesh is already placed by its bones, so the model matrix carries only the centre that
    // Sort measures from.
    item.model = Matrix4x4::Translate(center);
    item.first = static_cast<std::uint32_t>(bones_.size());
    item.count = static_cast<std::uint32_t>(bones.size());
    bones_.insert(bones_.end(), bones.begin(), bones.end());
    items_.push_back(item);
}

void RenderQueue::AddDynamic(std::span<const DynamicVertex> vertices,
                             std::span<const std::uint32_t> indices, const Material& material) {
    if (vertices.empty() || indices.empty()) {
        return;
    }
    Item item;
    item.kind = Kind::Dynamic;
    item.material = &material;
    // Vertices are in world space already; the first one stands for the whole batch when Sort
    // measures distance.
    item.model = Matrix4x4::Translate(vertices.front().position);
    item.first = static_cast<std::uint32_t>(vertices_.size());
    item.count = static_cast<std::uint32_t>(vertices.size());
    // Indices are stored unshifted: a second quad after a first of 4 vertices has first = 4, yet
    // its indices still start at 0.
    item.indexFirst = static_cast<std::uint32_t>(indices_.size());
    item.indexCount = static_cast<std::uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    items_.push_back(item);
}

namespace {
std::uint64_t MeshOrder(const RenderQueue::Item& item) {
    return item.mesh ? item.mesh->instanceId() : 0;
}
} // namespace

void RenderQueue::Sort(const Vector3& eye) {
    for (Item& item : items_) {
        // Squared distance sorts like the true one (3 and 4 become 9 and 16) and saves a square
        // root.
        item.distance = (item.model.GetPosition() - eye).sqrMagnitude();
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        const bool ta = a.material->transparent, tb = b.material->transparent;
        if (ta != tb) {
            // An opaque item precedes a transparent one, so a comes first exactly when b is the
            // transparent one.
            return tb;
        }
        if (ta) {
            if (a.material->renderQueue != b.material->renderQueue) {
                return a.material->renderQueue < b.material->renderQueue;
            }
            return a.distance > b.distance;
        }
        // Grouped by material and mesh for fewer state changes; keyed by
        // creation order, not address, so every run draws touching faces alike.
        if (a.material != b.material) {
            return a.material->instanceId() < b.material->instanceId();
        }
        // Items without a mesh share key 0, and the stable sort keeps such ties in the order they
        // were added.
        return MeshOrder(a) < MeshOrder(b);
    });
}

void RenderQueue::Clear() {
    items_.clear();
    bones_.clear();
    vertices_.clear();
    indices_.clear();
}

std::span<const Matrix4x4> RenderQueue::Bones(const Item& item) const {
    return std::span<const Matrix4x4>(bones_).subspan(item.first, item.count);
}

std::span<const DynamicVertex> RenderQueue::Vertices(const Item& item) const {
    return std::span<const DynamicVertex>(vertices_).subspan(item.first, item.count);
}

std::span<const std::uint32_t> RenderQueue::Indices(const Item& item) const {
    return std::span<const std::uint32_t>(indices_).subspan(item.indexFirst, item.indexCount);
}

} // namespace engine
