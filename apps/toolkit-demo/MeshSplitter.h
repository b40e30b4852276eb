#pragma once
// A gallery exhibit: splits its object's mesh in two on request. The triangles
// whose three vertices lie inside the selection box (this object's space) move
// into a new object beside it, with the same materials, a box collider around
// them and a rigid body, so the cut-off part falls away. The filter's own copy
// of the mesh is split, never a shared one.

#include <memory>
#include <vector>

#include "engine/core/math/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Sequence.h"

namespace toolkit_demo {

class MeshSplitter : public engine::Behaviour {
    ENGINE_COMPONENT(MeshSplitter, engine::Behaviour)
public:
    engine::Vector3 SelectionCenter;
    engine::Vector3 SelectionSize = engine::Vector3(1, 1, 1);
    engine::Vector3 SplitOffVelocity; // in this object's axes

    // Ignored while a split runs, and without a mesh filter. A split that
    // moves no triangle adds nothing.
    void Split();
    bool splitting() const { return splitting_; }

private:
    engine::Sequence RunSplit(engine::Ref<engine::Mesh> mesh, std::vector<bool> mask,
                              engine::Bounds selected);
    void AddSplitOff(std::unique_ptr<engine::Mesh> mesh, const engine::Bounds& selected);

    bool splitting_ = false;
};

} // namespace toolkit_demo
