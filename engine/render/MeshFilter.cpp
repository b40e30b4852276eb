#include "engine/render/MeshFilter.h"

namespace engine {

const TypeInfo& MeshFilter::StaticType() {
    static const TypeInfo& type = DefineComponent<MeshFilter, Component>(
        "MeshFilter", [](TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::sharedMesh); });
    return type;
}

Mesh* MeshFilter::mesh() {
    if (!ownsMesh_ && sharedMesh) {
        sharedMesh = sharedMesh->Clone();
        ownsMesh_ = true;
    }
    return sharedMesh.get();
}

} // namespace engine
