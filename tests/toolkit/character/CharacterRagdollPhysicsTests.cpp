/*
 * Checks a ragdoll copy of a character's skeleton that can follow the animation or move under
 * physics. On activation, bones are paired by name into links. While the component is enabled the
 * linked bodies are kinematic and track the animated bones; disabling it frees them with the
 * avatar body's velocity. Detaching a limb takes its chain out of the links and leaves it free.
 * The hero is built inactive, so tests can change settings or remove the body first, then activate
 * it, toggle the component and inspect the links.
 */
#include "toolkit/character/CharacterRagdollPhysics.h"

#include <map>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/World.h"
#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using engine::Vector3;

// Bone names of both skeletons, each with its parent (empty for the root), parents first.
const std::vector<std::pair<std::string, std::string>> kBones = {{"Hips", ""},
                                                                 {"Spine", "Hips"},
                                                                 {"Head", "Spine"},
                                                                 {"UpperArm_L", "Spine"},
                                                                 {"Forearm_L", "UpperArm_L"},
                                                                 {"Hand_L", "Forearm_L"},
                                                                 {"UpperArm_R", "Spine"},
                                                                 {"Forearm_R", "UpperArm_R"},
                                                                 {"Hand_R", "Forearm_R"}};

// A character avatar with a body, an animated skeleton under "Model" and a pre-set ragdoll
// instance whose bones carry kinematic bodies and box colliders; "Tail" has no namesake.
class CharacterRagdollPhysicsTest : public testing::CharacterFixture {
protected:
    CharacterRagdollPhysicsTest() {
        avatar = &MakeAvatar("Hero", {});
        hero = &avatar->sceneObject();
        hero->SetActive(false);
        body = &hero->AddComponent<engine::Rigidbody>();
        // Keeps gravity from moving the avatar; the velocity test turns this off.
        body->isKinematic = true;
        engine::SceneObject& model = world.scene().CreateObject("Model", &hero->transform());
        animatedRoot = BuildSkeleton(model.transform(), false);
        engine::SceneObject& instance = world.scene().CreateObject("Ragdoll", &hero->transform());
        // The offset of 5 makes following measurable: unless the ragdoll bones are moved onto the
        // animation, they sit 5 units away from it.
        instance.transform().SetLocalPosition({5, 0, 0});
        BuildSkeleton(instance.transform(), true);
        ragdoll = &hero->AddComponent<CharacterRagdollPhysics>();
        ragdoll->ragdollInstance = &instance;
        ragdoll->RagdollRootBonePath = "Hips";
        ragdoll->AnimatorRootBone = animatedRoot;
    }

    // Parents must precede their children in kBones, since made.at throws for a bone not built
    // yet. Both skeletons get the same names and local offsets, so namesakes start in matching
    // poses. The hips are returned because the component needs them as the animated root.
    engine::Transform* BuildSkeleton(engine::Transform& under, bool physical) {
        std::map<std::string, engine::Transform*> made;
        for (const auto& [bone, parent] : kBones) {
            engine::Transform* parentBone = parent.empty() ? &under : made.at(parent);
            engine::SceneObject& object = world.scene().CreateObject(bone, parentBone);
            // The hips sit 1 above their holder and the other bones 0.3 above their parent, so
            // Head ends up at 1 + 0.3 + 0.3 = 1.6.
            object.transform().SetLocalPosition({0, parent.empty() ? 1.0f : 0.3f, 0});
            made[bone] = &object.transform();
            if (physical) {
                object.AddComponent<engine::Rigidbody>().isKinematic = true;
                object.AddComponent<engine::BoxCollider>().size = {0.1f, 0.1f, 0.1f};
            }
        }
        if (physical) {
            world.scene().CreateObject("Tail", made.at("Hips"));
        }
        return made.at("Hips");
    }

    // A ragdoll bone by its path below Spine.
    engine::Transform* RagdollBone(const std::string& path) const {
        // Searches from the hero by full path, so it still finds bones whose links have been
        // removed, which Link cannot. The throw turns a mistyped path into a test failure instead
        // of a null dereference.
        engine::Transform* bone = hero->transform().Find("Ragdoll/Hips/Spine/" + path);
        if (!bone) {
            throw std::out_of_range(path);
        }
        return bone;
    }

    // The reference points into the component's own list, so fetch it again after a call that may
    // change that list.
    const RagdollLink& Link(const std::string& bone) const {
        for (const RagdollLink& link : ragdoll->links) {
            if (link.RagdollBone->name() == bone) {
                return link;
            }
        }
        throw std::out_of_range(bone);
    }

    AvatarOverallInput* avatar = nullptr;
    engine::SceneObject* hero = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Transform* animatedRoot = nullptr;
    CharacterRagdollPhysics* ragdoll = nullptr;
};

TEST_F(CharacterRagdollPhysicsTest, LinksNamesakesInOrderAndFollowsTheAnimationWhileEnabled) {
    hero->SetActive(true);
    ASSERT_EQ(ragdoll->links.size(), kBones.size()) << "the tail has no namesake";
    EXPECT_EQ(ragdoll->links.front().RagdollBone->name(), "Hips");
    EXPECT_EQ(ragdoll->RootRigidbody.get(), body);
    for (const RagdollLink& link : ragdoll->links) {
        EXPECT_TRUE(link.Rigidbody->isKinematic);
        EXPECT_FALSE(link.Collider->enabled()) << "off while kinematic";
    }
    animatedRoot->SetLocalRotation(engine::Quaternion::Euler(0, 45, 0));
    Frame();
    for (const RagdollLink& link : ragdoll->links) {
        EXPECT_NEAR((link.RagdollBone->position() - link.AnimatorBone->position()).magnitude(), 0,
                    1e-4f);
    }
}

TEST_F(CharacterRagdollPhysicsTest, DisablingGivesEveryBodyTheAvatarsVelocity) {
    // The body has to be dynamic to carry the velocity set below, and gravity is off so that
    // nothing is added to it.
    body->isKinematic = false;
    body->useGravity = false;
    hero->SetActive(true);
    body->SetVelocity({3, 0, 0});
    // No frame runs between this call and the checks, so the bodies must be freed and given their
    // velocity inside the call, not on a later update.
    ragdoll->SetEnabled(false);
    for (const RagdollLink& link : ragdoll->links) {
        EXPECT_FALSE(link.Rigidbody->isKinematic);
        EXPECT_TRUE(link.Collider->enabled());
        EXPECT_EQ(link.Rigidbody->velocity(), Vector3(3, 0, 0)) << link.RagdollBone->name();
    }
    Frame();
    EXPECT_NEAR(Link("Head").Rigidbody->velocity().x, 3.0f, 0.2f) << "kept into the step";

    ragdoll->SetEnabled(true); // snaps back onto the animation
    Frame();
    EXPECT_TRUE(Link("Head").Rigidbody->isKinematic);
    EXPECT_NEAR(
        (Link("Head").RagdollBone->position() - Link("Head").AnimatorBone->position()).magnitude(),
        0, 1e-4f);
}

TEST_F(CharacterRagdollPhysicsTest, WithoutAnAvatarBodyTheRagdollStartsAtRest) {
    // Immediate removal matters: the body has to be gone before activation looks for one.
    engine::DestroyImmediate(*body);
    hero->SetActive(true);
    EXPECT_FALSE(ragdoll->RootRigidbody);
    ragdoll->SetEnabled(false);
    EXPECT_EQ(Link("Spine").Rigidbody->velocity(), Vector3());
}

TEST_F(CharacterRagdollPhysicsTest, DetachingAnUpperArmFreesItsChainOnly) {
    hero->SetActive(true);
    ragdoll->DetachCollider(Link("UpperArm_L").Collider);
    // Upper arm, forearm and hand leave together, so nine links become six.
    EXPECT_EQ(ragdoll->links.size(), kBones.size() - 3);
    for (const char* path : {"UpperArm_L", "UpperArm_L/Forearm_L", "UpperArm_L/Forearm_L/Hand_L"}) {
        const engine::Transform* limb = RagdollBone(path);
        EXPECT_FALSE(limb->GetComponent<engine::Rigidbody>()->isKinematic) << path;
        EXPECT_TRUE(limb->GetComponent<engine::Collider>()->enabled()) << path;
    }
    EXPECT_TRUE(Link("UpperArm_R").Rigidbody->isKinematic);
    EXPECT_TRUE(Link("Forearm_R").Rigidbody->isKinematic);
    // Cycling the component frees the linked bodies and then makes them kinematic again; the
    // detached arm must be untouched by the second step.
    ragdoll->SetEnabled(false);
    ragdoll->SetEnabled(true);
    EXPECT_FALSE(RagdollBone("UpperArm_L")->GetComponent<engine::Rigidbody>()->isKinematic)
        << "detached limbs stay free";
}

TEST_F(CharacterRagdollPhysicsTest, CollidersStayOnInBothStatesWhenAsked) {
    ragdoll->DisableCollidersWhenKinematic = false;
    hero->SetActive(true);
    EXPECT_TRUE(Link("Head").Collider->enabled());
    ragdoll->SetEnabled(false);
    EXPECT_TRUE(Link("Head").Collider->enabled());
}

TEST_F(CharacterRagdollPhysicsTest, AnUnresolvedRootPathLinksNothing) {
    ragdoll->RagdollRootBonePath = "Pelvis";
    hero->SetActive(true);
    EXPECT_TRUE(ragdoll->links.empty());
    // With no links there is nothing to free, so the bones keep the kinematic state they were
    // built with.
    ragdoll->SetEnabled(false);
    Frame();
    EXPECT_TRUE(
        hero->transform().Find("Ragdoll/Hips")->GetComponent<engine::Rigidbody>()->isKinematic);
}

} // namespace
} // namespace toolkit
