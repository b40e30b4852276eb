/*
 * BuildLinks pairs the bones of the ragdoll instance with animated bones of the same name, and the
 * resulting links drive everything else. LateUpdate copies poses along them, EnableRagdoll
 * switches all of them between kinematic and physics, and DetachCollider takes some out. Awake
 * must build the links before OnEnable makes them kinematic, since a switch reaches only the links
 * present at that moment.
 */
#include "toolkit/character/CharacterRagdollPhysics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/AvatarOverallInput.h"
#include "toolkit/object/TransformExtensions.h"

namespace toolkit {
namespace {

// The transform and its active descendants, depth first, parents before children.
void CollectBones(engine::Transform& bone, std::vector<engine::Transform*>& out) {
    // Adding the bone before its children gives the parents-first order that LateUpdate depends
    // on.
    out.push_back(&bone);
    for (engine::Transform* child : bone.children()) {
        // An inactive child drops out with its whole subtree, even if bones below it are active
        // themselves. The starting bone is not checked.
        if (child->sceneObject().activeSelf()) {
            CollectBones(*child, out);
        }
    }
}

// A null root gives an empty list, so BuildLinks needs no special case and simply makes no links.
std::vector<engine::Transform*> BonesFrom(engine::Transform* root) {
    std::vector<engine::Transform*> bones;
    if (root) {
        CollectBones(*root, bones);
    }
    return bones;
}

} // namespace

const engine::TypeInfo& CharacterRagdollPhysics::StaticType() {
    using C = CharacterRagdollPhysics;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "CharacterRagdollPhysics", [](engine::TypeBuilder<C>& t) {
            t.Field("RagdollTemplate", &C::RagdollTemplate)
                .Field("ragdollInstance", &C::ragdollInstance)
                .Field("RagdollRootBonePath", &C::RagdollRootBonePath)
                .Field("AnimatorRootBone", &C::AnimatorRootBone)
                .Field("DisableCollidersWhenKinematic", &C::DisableCollidersWhenKinematic)
                .Field("RootRigidbody", &C::RootRigidbody)
                .Property("linkCount", &C::linkCount)
                .Method("EnableRagdoll", &C::EnableRagdoll)
                .Method("ResetRagdoll", &C::ResetRagdoll)
                .Method("CreateRagdollInstance", &C::CreateRagdollInstance)
                .Method("DetachCollider", &C::DetachCollider);
        });
    return type;
}

void CharacterRagdollPhysics::EnableRagdoll(bool active) {
    // Read once, so all links receive the same velocity; zero when no avatar body was found.
    const engine::Vector3 velocity = RootRigidbody ? RootRigidbody->velocity() : engine::Vector3();
    for (const RagdollLink& link : links) {
        link.SetKinematic(!active, velocity, DisableCollidersWhenKinematic);
    }
}

void CharacterRagdollPhysics::ResetRagdoll() {
    if (engine::SceneObject* instance = ragdollInstance.get()) {
        engine::Destroy(*instance);
    }
    // CreateRagdollInstance, reached through BuildLinks, does nothing while this reference is set,
    // so it has to be cleared for a new instance to appear.
    ragdollInstance = nullptr;
    BuildLinks();
}

void CharacterRagdollPhysics::CreateRagdollInstance() {
    if (!ragdollInstance && RagdollTemplate) {
        ragdollInstance = &engine::Instantiate(*RagdollTemplate, &transform());
    }
}

void CharacterRagdollPhysics::DetachCollider(engine::Ref<engine::Collider> collider) {
    if (!collider) {
        return;
    }
    const engine::Transform& limb = collider->transform();
    const auto below = [&limb](const RagdollLink& link) {
        return link.RagdollBone && link.RagdollBone->IsChildOf(limb);
    };
    // The bodies are released before the links are erased, because the links are what gives access
    // to them.
    for (const RagdollLink& link : links) {
        if (below(link)) {
            link.SetKinematic(false, engine::Vector3(), DisableCollidersWhenKinematic);
        }
    }
    // Once erased, a bone gets no more poses from LateUpdate and is not made kinematic by a later
    // OnEnable. Only BuildLinks can link it again.
    std::erase_if(links, below);
}

void CharacterRagdollPhysics::Awake() {
    BuildLinks();
}

void CharacterRagdollPhysics::OnEnable() {
    EnableRagdoll(false);
}

void CharacterRagdollPhysics::LateUpdate() {
    // Links run from parents to children. Moving a parent carries its children along, and each
    // linked child's own write then puts it right; in the reverse order the parent would drag
    // finished children away.
    for (const RagdollLink& link : links) {
        if (link.AnimatorBone && link.RagdollBone) {
            link.RagdollBone->SetPositionAndRotation(link.AnimatorBone->position(),
                                                     link.AnimatorBone->rotation());
        }
    }
}

void CharacterRagdollPhysics::OnDisable() {
    EnableRagdoll(true);
}

void CharacterRagdollPhysics::BuildLinks() {
    const auto* avatar = GetComponentInParent<AvatarOverallInput>();
    RootRigidbody = avatar ? avatar->GetComponent<engine::Rigidbody>() : nullptr;
    CreateRagdollInstance();
    // ResetRagdoll runs this method again, and without the clear the links of the destroyed
    // ragdoll would remain beside the new ones.
    links.clear();
    engine::Transform* instanceRoot = ragdollInstance ? &ragdollInstance->transform() : nullptr;
    engine::Transform* ragdollRoot =
        instanceRoot ? TransformExtensions::FindByPath(instanceRoot, RagdollRootBonePath) : nullptr;
    // Warns only when an instance exists but the path leads nowhere. With no template and no
    // instance the links stay empty silently.
    if (instanceRoot && !ragdollRoot) {
        engine::Log::Warning("CharacterRagdollPhysics on \"" + name() + "\": no bone at \"" +
                             RagdollRootBonePath + "\" under \"" + ragdollInstance->name() +
                             "\"; the ragdoll is not linked");
    }
    const std::vector<engine::Transform*> animated = BonesFrom(AnimatorRootBone.get());
    for (engine::Transform* bone : BonesFrom(ragdollRoot)) {
        // The first match in depth-first order wins if animated bones share a name. For example,
        // animated Hips, Spine and Arm with ragdoll Hips, Arm and Strap give two links, and Strap
        // is left out.
        const auto namesake = std::ranges::find(animated, bone->name(), &engine::Transform::name);
        if (namesake != animated.end()) {
            links.push_back(RagdollLink{*namesake, bone, bone->GetComponent<engine::Rigidbody>(),
                                        bone->GetComponent<engine::Collider>()});
        }
    }
}

} // namespace toolkit
