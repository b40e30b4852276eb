#pragma once
// The mesh a MeshRenderer on the same object draws.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter, Component)
public:
    Ref<Mesh> sharedMesh; // scene files: "mesh"

    // This filter's own copy of the mesh, made on first use (edits stay local).
    Mesh* mesh();
    // Draws `mesh` and keeps it until the filter dies or adopts another.
    void AdoptMesh(std::unique_ptr<Mesh> mesh);
    // The adopted mesh dies with the component, not with its memory at the end
    // of the pass, so handles to it read empty from the destruction on.
    void OnDestroy() override;

private:
    std::unique_ptr<Mesh>
        ownMesh_; // the copy mesh() made or the adopted mesh; dies with the filter
};

} // namespace engine
