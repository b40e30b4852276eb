#pragma once
// Builds characters at a tapped point and keeps a new one under the finger,
// kinematic, until the finger is lifted; then hands it to physics.

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Behaviour.h"
#include "sandbox/world/TypeRagdoll.h"

namespace sandbox {

class SC_DragRigidbody;
class SceneObjects;
class Unit;

class RagdollCreator : public engine::Behaviour {
    ENGINE_COMPONENT(RagdollCreator, engine::Behaviour)
public:
    engine::Ref<SC_DragRigidbody> DragRigidbody; // suspended while a new character is held
    engine::Ref<engine::Camera> mainCamera;      // follows the finger while placing
    std::vector<engine::Ref<engine::Template>> ragdollController; // by TypeRagdoll value
    float zPosition = 0.0f;        // world z of new characters; not stored
    engine::Ref<Unit> currentUnit; // being placed
    engine::Ref<SceneObjects> _sceneObjects;
    TypeRagdoll _typeCurrentRagdoll = TypeRagdoll::None;

    void InstantiateInPosition(engine::Vector3 pos, TypeRagdoll typeRagdoll);
    void DragRigidbodyStatus(bool status);
    void Load(TypeRagdoll typeRagdoll) { _typeCurrentRagdoll = typeRagdoll; }
    void Unload() { _typeCurrentRagdoll = TypeRagdoll::None; }

    void Update() override;
};

} // namespace sandbox
