/*
 * Checks skinning on the CPU by reading back the world-space vertices that BakeVertices computes
 * from a small two-bone chain. The fixture places the renderer at x = 5 with both bones beneath
 * it, and each test then bends, replaces or destroys a bone and bakes again. The last test follows
 * who owns a mesh handed over with AdoptMesh, using Refs that turn false when their mesh is freed.
 */
#include <gtest/gtest.h>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Three vertices up +y: on bone 0, split half and half, on bone 1 (one metre up).
class SkinnedMeshRendererTest : public ::testing::Test {
protected:
    SkinnedMeshRendererTest() {
        auto& root = world.scene().CreateObject("Root");
        root.transform().SetPosition({5, 0, 0});
        lower = &world.scene().CreateObject("Lower", &root.transform()).transform();
        upper = &world.scene().CreateObject("Upper", lower).transform();
        upper->SetLocalPosition({0, 1, 0});
        Ref<Mesh> mesh = Mesh::Create();
        mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
        // Weights left at their default put the full weight on the first bone index, so only the
        // blended vertex sets them.
        BoneWeight first, half, second;
        half.boneIndex = {0, 1, 0, 0};
        half.weight = {0.5f, 0.5f, 0, 0};
        second.boneIndex = {1, 0, 0, 0};
        mesh->SetBoneWeights({first, half, second});
        // A bind pose takes a vertex from mesh space into its bone's space. The top vertex (0, 2,
        // 0) becomes (0, 1, 0) under the upper bone, which rests at (5, 1, 0), so it bakes to (5,
        // 2, 0).
        mesh->SetBindposes({Matrix4x4(), Matrix4x4::Translate({0, -1, 0})});
        skinned = &root.AddComponent<SkinnedMeshRenderer>();
        skinned->sharedMesh = mesh;
        skinned->bones = {Ref<Transform>(lower), Ref<Transform>(upper)};
    }

    World world;
    Transform* lower = nullptr;
    Transform* upper = nullptr;
    SkinnedMeshRenderer* skinned = nullptr;
};

TEST_F(SkinnedMeshRendererTest, RestPoseLeavesVerticesWhereTheMeshPutsThem) {
    const auto baked = skinned->BakeVertices();
    ASSERT_EQ(baked.size(), 3u);
    EXPECT_TRUE(Approximately(baked[0], {5, 0, 0}));
    EXPECT_TRUE(Approximately(baked[1], {5, 1, 0}));
    EXPECT_TRUE(Approximately(baked[2], {5, 2, 0}));
}

TEST_F(SkinnedMeshRendererTest, BentBoneCarriesItsVerticesAndBlendsTheShared) {
    upper->SetLocalEulerAngles({0, 0, 90});
    const auto baked = skinned->BakeVertices();
    // In the upper bone's space the top vertex is (0, 1, 0), so the bone's own transform gives the
    // expected place.
    const Vector3 tip = upper->TransformPoint({0, 1, 0});
    EXPECT_TRUE(Approximately(baked[2], tip, 1e-5f));
    EXPECT_TRUE(Approximately(baked[1], {5, 1, 0}, 1e-5f)); // the joint itself stays
    EXPECT_NEAR(Vector3::Distance(baked[2], {5, 1, 0}), 1.0f, 1e-5f);
}

TEST_F(SkinnedMeshRendererTest, RebindingBonesAtRunTimeTakesEffect) {
    auto& other = world.scene().CreateObject("Other");
    other.transform().SetPosition({0, 10, 0});
    skinned->bones[1] = Ref<Transform>(other.transform());
    // The bind pose still applies to the new bone: (0, 2, 0) becomes (0, 1, 0), and the bone at y
    // = 10 lifts it to 11.
    EXPECT_TRUE(Approximately(skinned->BakeVertices()[2], {0, 11, 0}, 1e-5f));
    // A destroyed bone leaves its vertices at rest relative to the renderer.
    DestroyImmediate(other);
    EXPECT_TRUE(Approximately(skinned->BakeVertices()[2], {5, 2, 0}, 1e-5f));
}

TEST_F(SkinnedMeshRendererTest, AnAdoptedMeshLivesAsLongAsItsRenderer) {
    auto copy = skinned->sharedMesh->Copy();
    const Mesh* adopted = copy.get();
    skinned->AdoptMesh(std::move(copy));
    EXPECT_EQ(skinned->sharedMesh.get(), adopted);
    EXPECT_EQ(skinned->BakeVertices().size(), 3u);
    // This Ref only watches the adopted mesh; the renderer is what keeps it alive.
    const Ref<Mesh> kept = skinned->sharedMesh;
    skinned->AdoptMesh(adopted->Copy());
    EXPECT_FALSE(kept) << "adopting another mesh frees the first";
    const Ref<Mesh> second = skinned->sharedMesh;
    DestroyImmediate(skinned->sceneObject());
    world.Frame(0.01f); // the renderer's memory goes at the end of the frame
    EXPECT_FALSE(second) << "the renderer's death frees its mesh";
}

} // namespace
} // namespace engine
