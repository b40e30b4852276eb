#pragma once
// A small hand-made skinned character for the dismemberment tests. Under "Character" (which
// carries the visual) a skeleton Hips -> Forearm -> Hand, with Leg under Hips:
//   Hips (0, 0, 0), Forearm (1, 0, 0), Hand (2, 0, 0), Leg (0, -1, 0), each at rest.
// "Body" draws one mesh of three unit quads in the z = 0 plane, one around each of Hips,
// Forearm and Hand (vertices 0-3, 4-7, 8-11, weighted 1 to bones 0, 1 and 2); its second
// sub-mesh holds the hand's second face. "LegMesh" draws a separate quad around Leg. Bind
// poses are the inverse rest poses. Fragments: ROOT, Forearm, Hand, Leg with unit boxes.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/toolkit/character/CharacterFixture.h"
#include "toolkit/character/RagdollDismembermentVisual.h"

namespace toolkit::testing {

using engine::Vector3;
using Indices = std::vector<std::uint32_t>;

// Quad q of a mesh: four vertices around `centre` (half size 0.3), weighted 1 to `bone`.
inline void AddQuad(std::vector<Vector3>& vertices, std::vector<engine::BoneWeight>& weights,
                    const Vector3& centre, int bone) {
    for (const Vector3& corner : {Vector3(-0.3f, -0.3f, 0), Vector3(-0.3f, 0.3f, 0),
                                  Vector3(0.3f, 0.3f, 0), Vector3(0.3f, -0.3f, 0)}) {
        vertices.push_back(centre + corner);
        engine::BoneWeight weight;
        weight.boneIndex[0] = bone;
        weights.push_back(weight);
    }
}

inline Indices QuadTriangles(std::uint32_t first) {
    return {first, first + 1, first + 2, first, first + 2, first + 3};
}

class DismembermentFixture : public CharacterFixture {
protected:
    using Visual = RagdollDismembermentVisual;

    DismembermentFixture() {
        character = &world.scene().CreateObject("Character");
        character->SetActive(false);
        hips = &Bone("Hips", character->transform(), Vector3());
        forearm = &Bone("Forearm", *hips, Vector3(1, 0, 0));
        hand = &Bone("Hand", *forearm, Vector3(1, 0, 0));
        leg = &Bone("Leg", *hips, Vector3(0, -1, 0));
        body = &Renderer("Body", BodyMesh(), {hips, forearm, hand});
        legMesh = &Renderer("LegMesh", LegMesh(), {leg});
        visual = &character->AddComponent<Visual>();
        visual->Fragments.push_back(Fragment("Forearm", forearm));
        visual->Fragments.push_back(Fragment("Hand", hand));
        visual->Fragments.push_back(Fragment("Leg", leg));
        visual->OnDismemberCompleted.AddListener(
            [this](const std::string& name) { announced.push_back(name); });
    }

    engine::Transform& Bone(const std::string& name, engine::Transform& parent,
                            const Vector3& local) {
        engine::SceneObject& object = world.scene().CreateObject(name, &parent);
        object.transform().SetLocalPosition(local);
        return object.transform();
    }

    static BodyFragmentPtr Fragment(const std::string& name, engine::Transform* bone) {
        auto fragment = std::make_shared<BodyFragment>();
        fragment->Name = name;
        fragment->bone = bone;
        fragment->Size = Vector3(1, 1, 1);
        return fragment;
    }

    std::shared_ptr<engine::Mesh> BodyMesh() {
        std::vector<Vector3> vertices;
        std::vector<engine::BoneWeight> weights;
        AddQuad(vertices, weights, Vector3(0, 0, 0), 0);
        AddQuad(vertices, weights, Vector3(1, 0, 0), 1);
        AddQuad(vertices, weights, Vector3(2, 0, 0), 2);
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "body";
        mesh->SetVertices(vertices);
        mesh->SetBoneWeights(weights);
        mesh->SetBindposes({engine::Matrix4x4::Translate(Vector3(0, 0, 0)),
                            engine::Matrix4x4::Translate(Vector3(-1, 0, 0)),
                            engine::Matrix4x4::Translate(Vector3(-2, 0, 0))});
        Indices first = QuadTriangles(0);
        const Indices forearmQuad = QuadTriangles(4);
        first.insert(first.end(), forearmQuad.begin(), forearmQuad.end());
        const Indices handQuad = QuadTriangles(8);
        first.insert(first.end(), handQuad.begin(), handQuad.begin() + 3);
        mesh->SetTriangles(first, 0);
        mesh->SetTriangles({handQuad.begin() + 3, handQuad.end()}, 1);
        meshes.push_back(mesh);
        return mesh;
    }

    std::shared_ptr<engine::Mesh> LegMesh() {
        std::vector<Vector3> vertices;
        std::vector<engine::BoneWeight> weights;
        AddQuad(vertices, weights, Vector3(0, -1, 0), 0);
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(vertices);
        mesh->SetBoneWeights(weights);
        mesh->SetBindposes({engine::Matrix4x4::Translate(Vector3(0, 1, 0))});
        mesh->SetTriangles(QuadTriangles(0), 0);
        meshes.push_back(mesh);
        return mesh;
    }

    engine::SkinnedMeshRenderer& Renderer(const std::string& name,
                                          const std::shared_ptr<engine::Mesh>& mesh,
                                          const std::vector<engine::Transform*>& bones) {
        auto& renderer = world.scene()
                             .CreateObject(name, &character->transform())
                             .AddComponent<engine::SkinnedMeshRenderer>();
        renderer.sharedMesh = mesh.get();
        for (engine::Transform* bone : bones) {
            renderer.bones.emplace_back(bone);
        }
        return renderer;
    }

    BodyFragment& FragmentNamed(const std::string& name) const {
        for (const BodyFragmentPtr& fragment : visual->Fragments) {
            if (fragment->Name == name) {
                return *fragment;
            }
        }
        throw std::out_of_range(name);
    }

    // Frames until the queue is empty, leaving the workers time between frames.
    void RunQueue(int frames = 1000) {
        for (int i = 0; i < frames && !visual->operations.empty(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(visual->operations.empty()) << "the cut manager finished the queue";
    }

    // The bone list of a renderer, by bone name.
    static std::vector<std::string> BoneNames(const engine::SkinnedMeshRenderer& renderer) {
        std::vector<std::string> names;
        for (const auto& bone : renderer.bones) {
            names.push_back(bone ? bone->name() : "-");
        }
        return names;
    }

    std::vector<std::shared_ptr<engine::Mesh>> meshes; // the shared assets, kept by the test
    engine::SceneObject* character = nullptr;
    engine::Transform* hips = nullptr;
    engine::Transform* forearm = nullptr;
    engine::Transform* hand = nullptr;
    engine::Transform* leg = nullptr;
    engine::SkinnedMeshRenderer* body = nullptr;
    engine::SkinnedMeshRenderer* legMesh = nullptr;
    Visual* visual = nullptr;
    std::vector<std::string> announced;
};

} // namespace toolkit::testing
