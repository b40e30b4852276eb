/*
 * Builds Bullet collision shapes from a vertex list and an index list, as a convex hull or a
 * triangle mesh. The lists are public and can be edited without SetMesh, so CreateShape validates
 * them again. AppendShapeKey puts the mesh data into the key, so such edits show up as a changed
 * key. Volume and InnerRadius are estimates from the scaled bounding box, not from the triangles.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Access.h"

namespace engine {
namespace {

// A triangle-mesh shape that owns its triangles.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // Bases are initialised before members, so mesh.get() is read before the move empties the
    // pointer.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

constexpr float kHullMargin = 0.01f; // metres; Bullet's default 0.04 lies outside the hull

} // namespace

const TypeInfo& MeshCollider::StaticType() {
    static const TypeInfo& type =
        DefineComponent<MeshCollider, Collider>("MeshCollider", [](TypeBuilder<MeshCollider>& t) {
            t.Field("vertices", &MeshCollider::vertices)
                .Field("triangles", &MeshCollider::triangles)
                .Field("convex", &MeshCollider::convex);
        });
    return type;
}

// Swaps the new lists in for Validate to check and swaps the old ones back if it throws, so a
// rejected mesh leaves the collider unchanged.
void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    std::swap(vertices, newVertices);
    std::swap(triangles, newTriangles);
    try {
        Validate();
    } catch (...) {
        std::swap(vertices, newVertices);
        std::swap(triangles, newTriangles);
        throw;
    }
}

void MeshCollider::Validate() const {
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument("triangles must hold three indices per triangle");
    }
    for (int index : triangles) {
        // With 4 vertices the valid indices are 0 to 3; with none, any index fails.
        if (index < 0 || index >= static_cast<int>(vertices.size())) {
            throw std::invalid_argument("triangles index " + std::to_string(index) +
                                        " is outside vertices");
        }
    }
    for (const Vector3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            throw std::invalid_argument("vertices must be finite");
        }
    }
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    Validate();
    if (vertices.empty()) {
        return nullptr;
    }
    const Rigidbody* body = detail::StateOf(*this).body; // set before the shape is built
    // Triangles are used only without a body or with a kinematic one; vertices without triangles
    // still give a hull.
    if (convex || (body && !body->isKinematic) || triangles.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices) {
            // Passing false puts off the bounds update, which recalcLocalAabb does once for all
            // points. With center 1 and scale 2, a coordinate of 3 becomes 4.
            hull->addPoint(bt::ToBt(Vector3::Scale(v - center, scale)), false);
        }
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(kHullMargin);
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto at = [&](std::size_t k) {
            return bt::ToBt(Vector3::Scale(
                vertices[static_cast<std::size_t>(triangles[i + k])] - center, scale));
        };
        mesh->addTriangle(at(0), at(1), at(2));
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

void MeshCollider::AppendShapeKey(std::vector<float>& key) const {
    Collider::AppendShapeKey(key);
    key.push_back(convex ? 1.0f : 0.0f);
    // The counts mark where vertices end and indices begin in the flat key.
    key.push_back(static_cast<float>(vertices.size()));
    key.push_back(static_cast<float>(triangles.size()));
    for (const Vector3& v : vertices) {
        key.insert(key.end(), {v.x, v.y, v.z});
    }
    for (int index : triangles) {
        key.push_back(static_cast<float>(index));
    }
}

Bounds MeshCollider::LocalBounds(const Vector3& scale) const {
    Bounds bounds;
    if (vertices.empty()) {
        return bounds;
    }
    // Starting at a vertex keeps the origin out of the box. center is not subtracted, as both
    // callers use only the size.
    bounds.SetMinMax(Vector3::Scale(vertices[0], scale), Vector3::Scale(vertices[0], scale));
    for (const Vector3& v : vertices) {
        bounds.Encapsulate(Vector3::Scale(v, scale));
    }
    return bounds;
}

float MeshCollider::Volume(const Vector3& scale) const {
    const Vector3 s = LocalBounds(scale).size();
    return s.x * s.y * s.z;
}

float MeshCollider::InnerRadius(const Vector3& scale) const {
    const Vector3 s = LocalBounds(scale).size();
    // Half the radius of the largest sphere that fits the box: sides 2, 1 and 3 give 0.25, and a
    // flat mesh gives 0.
    return std::min({s.x, s.y, s.z}) * 0.25f;
}

} // namespace engine
