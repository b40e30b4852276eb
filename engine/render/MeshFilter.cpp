/*
 * Tracks the mesh to draw in sharedMesh, and owns a private one once mesh() copies it or AdoptMesh
 * takes it over.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

const TypeInfo& MeshFilter::StaticType() {
    static const TypeInfo& type = DefineComponent<MeshFilter, Component>(
        "MeshFilter", [](TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::sharedMesh); });
    return type;
}

Mesh* MeshFilter::mesh() {
    // Assigning another sharedMesh later triggers a fresh copy.
    if (sharedMesh && sharedMesh.get() != ownMesh_.get()) {
        ownMesh_ = sharedMesh->Copy();
        sharedMesh = Ref<Mesh>(*ownMesh_);
    }
    return sharedMesh.get();
}

void MeshFilter::AdoptMesh(std::unique_ptr<Mesh> mesh) {
    // The handle is taken before the move empties the parameter.
    sharedMesh = mesh ? Ref<Mesh>(*mesh) : Ref<Mesh>();
    ownMesh_ = std::move(mesh);
}

void MeshFilter::OnDestroy() {
    AdoptMesh(nullptr);
}

} // namespace engine
