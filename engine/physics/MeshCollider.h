#pragma once
// A collider from a triangle mesh: the convex hull of the vertices when
// `convex` is set (required on dynamic bodies; a non-convex mesh on a dynamic
// body is treated as convex), otherwise the triangle mesh itself (static and
// kinematic only).

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider, Collider)
public:
    std::vector<Vector3> vertices; // local (scaled) space, metres
    std::vector<int> triangles;    // three vertex indices per triangle
    bool convex = false;

    // Replaces the mesh; throws std::invalid_argument for a triangle list that is
    // not a multiple of three or indexes outside `vertices`, or non-finite vertices.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    float Volume(const Vector3& scale) const override;
    float InnerRadius(const Vector3& scale) const override;

private:
    Bounds LocalBounds(const Vector3& scale) const;
    void Validate() const;
};

} // namespace engine
