/*
 * Checks the humanoid rig and the built-in mesh skinned to it, one box for each bone. The tests
 * read the bone list, build a hierarchy of transforms from it and bake the skinned mesh at rest
 * and with one arm turned. Bones are known by their index in that list, so the skeleton has to be
 * built and handed to the renderer in the same order.
 */
#include "engine/render/HumanoidBody.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

TEST(HumanoidBodyTest, BonesAreUniqueParentsComeFirstAndTheFeetStandOnTheGround) {
    const std::vector<HumanoidBone>& bones = HumanoidBones();
    ASSERT_EQ(bones.size(), 15u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        EXPECT_TRUE(names.insert(bones[i].name).second) << bones[i].name;
        // A parent listed before its children lets a skeleton be built in a single pass. Bone 0
        // can only pass with a negative parent, which marks the root.
        EXPECT_LT(bones[i].parent, static_cast<int>(i)) << bones[i].name;
    }
    EXPECT_EQ(bones[0].name, "Hips");
    for (const int foot : {11, 14}) {
        const HumanoidBone& bone = bones[static_cast<std::size_t>(foot)];
        // The sole is the bottom of the foot's box: the height of the bone at rest, plus the
        // offset of the box centre, minus half the box height.
        const float sole = HumanoidRestPosition(foot).y + bone.boxCenter.y - bone.boxSize.y / 2;
        EXPECT_NEAR(sole, 0.0f, 0.02f) << bone.name;
    }
    EXPECT_LT(HumanoidRestPosition(3).x, 0.0f) << "left is -x";
}

TEST(HumanoidBodyTest, EveryVertexFollowsOneBoneAndTheBodyBendsWithIt) {
    World world;
    const Ref<Mesh> mesh = Mesh::CreateBuiltin("humanoid");
    ASSERT_EQ(mesh->bindposes().size(), 15u);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    for (const BoneWeight& weight : mesh->boneWeights()) {
        EXPECT_EQ(weight.weight[0], 1.0f);
    }
    // A skeleton built from the rig at rest leaves the mesh as it is.
    auto& model = world.scene().CreateObject("Model");
    std::vector<Transform*> bones;
    for (const HumanoidBone& bone : HumanoidBones()) {
        // The parent's transform is already in the list, because parents come before their
        // children.
        Transform* parent =
            bone.parent < 0 ? &model.transform() : bones[static_cast<std::size_t>(bone.parent)];
        auto& object = world.scene().CreateObject(bone.name, parent);
        object.transform().SetLocalPosition(bone.localPosition);
        bones.push_back(&object.transform());
    }
    auto& skinned = model.AddComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh = mesh;
    for (Transform* bone : bones) {
        skinned.bones.emplace_back(bone);
    }
    const std::vector<Vector3> rest = skinned.BakeVertices();
    for (std::size_t i = 0; i < rest.size(); ++i) {
        ASSERT_TRUE(Approximately(rest[i], mesh->vertices()[i], 1e-5f)) << i;
    }
    bones[3]->SetLocalEulerAngles({0, 0, 90}); // the left upper arm points down
    const std::vector<Vector3> bent = skinned.BakeVertices();
    int moved = 0;
    for (std::size_t i = 0; i < bent.size(); ++i) {
        // The threshold keeps rounding noise from counting as movement. Turning bone 3 carries the
        // bones below it along, while the rest of the body stays still.
        moved += Vector3::Distance(bent[i], rest[i]) > 1e-3f ? 1 : 0;
    }
    EXPECT_EQ(moved, 3 * 24) << "the arm's three boxes, 24 vertices each";
}

TEST(HumanoidBodyTest, SegmentsSubdivideEveryFaceWithinTheSameBoxes) {
    World world;
    const Ref<Mesh> coarse = Mesh::CreateBuiltin("humanoid");
    // Each face becomes 19 x 19 squares of two triangles with 20 x 20 vertices of its own. The 180
    // triangles of 15 boxes grow to 64980, on 36000 vertices.
    const Ref<Mesh> fine = Mesh::CreateBuiltin("humanoid", {{"segments", 19}});
    const auto triangles = [](const Mesh& mesh) {
        return (mesh.GetSubMesh(0).indexCount + mesh.GetSubMesh(1).indexCount) / 3;
    };
    EXPECT_EQ(triangles(*coarse), 180);
    EXPECT_EQ(triangles(*fine), 180 * 19 * 19);
    EXPECT_EQ(fine->vertexCount(), 15 * 6 * 20 * 20);
    EXPECT_TRUE(Approximately(fine->bounds().min(), coarse->bounds().min(), 1e-5f));
    EXPECT_TRUE(Approximately(fine->bounds().max(), coarse->bounds().max(), 1e-5f));
    EXPECT_THROW(Mesh::CreateBuiltin("humanoid", {{"segments", 0}}), std::invalid_argument);
}

} // namespace
} // namespace engine
