#pragma once
// Pairs an animated skeleton with a physical ragdoll instantiated from a template. While
// enabled, the ragdoll's bones are kinematic and copy the animated bones after each frame's
// work; disabled, the ragdoll goes limp with the velocity the avatar's body had. Single limbs
// can be handed to physics for good with DetachCollider.

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/character/RagdollLink.h"

namespace toolkit {

class CharacterRagdollPhysics : public engine::Behaviour {
    ENGINE_COMPONENT(CharacterRagdollPhysics, engine::Behaviour)
public:
    engine::Ref<engine::Template> RagdollTemplate;
    engine::Ref<engine::SceneObject> ragdollInstance; // a child of this object
    std::string RagdollRootBonePath;                  // from the instance root to its root bone
    engine::Ref<engine::Transform> AnimatorRootBone;
    bool DisableCollidersWhenKinematic = true;
    std::vector<RagdollLink> links;
    engine::Ref<engine::Rigidbody> RootRigidbody; // of the nearest avatar at or above

    // true: every linked bone to physics with the root body's velocity; false: kinematic.
    void EnableRagdoll(bool active);
    // Destroys the ragdoll and builds a fresh one with new links.
    void ResetRagdoll();
    // Instantiates the template under this object when there is no instance yet.
    void CreateRagdollInstance();
    // Frees the limb of `collider` and every linked bone below it, at rest and for good.
    void DetachCollider(engine::Ref<engine::Collider> collider);
    std::size_t linkCount() const { return links.size(); }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void BuildLinks();
};

} // namespace toolkit
