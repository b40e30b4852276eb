/*
 * Builds a box-bodied humanoid from a single bone table. MakeBones() fills the table once,
 * HumanoidRestPosition() adds up offsets along the parent chain, and BuildHumanoidMesh() uses
 * those sums both to place the boxes and to form the bind poses, which keeps mesh and skeleton in
 * step. A bone's index in the table is also its bind-pose index and the index stored in its
 * vertices, so reordering the table changes all three.
 */
#include "engine/render/HumanoidBody.h"

#include <array>

#include "engine/core/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// The limbs refer to the first three entries by number: arms hang from 1 (Spine) and legs from 0
// (Hips). Keep those in place when adding bones.
std::vector<HumanoidBone> MakeBones() {
    std::vector<HumanoidBone> bones = {
        {"Hips", -1, {0, 0.95f, 0}, {0, 0.04f, 0}, {0.34f, 0.2f, 0.2f}, false},
        {"Spine", 0, {0, 0.14f, 0}, {0, 0.22f, 0}, {0.38f, 0.44f, 0.22f}, false},
        {"Head", 1, {0, 0.5f, 0}, {0, 0.13f, 0}, {0.22f, 0.26f, 0.24f}, true},
    };
    // sign mirrors the x offsets while the box sizes stay positive. Each box is centred half its
    // length from the joint, so it starts there and reaches the next one: the upper arm's centre
    // is at 0.14, its length is 0.28, and the forearm joint is at 0.28.
    const auto addArm = [&bones](const std::string& side, float sign) {
        // Taken before the push, so it is the index the upper arm is about to get; the hand's
        // parent is then upper + 1.
        const int upper = static_cast<int>(bones.size());
        bones.push_back({"UpperArm" + side,
                         1,
                         {0.21f * sign, 0.4f, 0},
                         {0.14f * sign, 0, 0},
                         {0.28f, 0.11f, 0.11f},
                         false});
        bones.push_back({"Forearm" + side,
                         upper,
                         {0.28f * sign, 0, 0},
                         {0.12f * sign, 0, 0},
                         {0.24f, 0.095f, 0.095f},
                         false});
        bones.push_back({"Hand" + side,
                         upper + 1,
                         {0.24f * sign, 0, 0},
                         {0.05f * sign, 0, 0},
                         {0.1f, 0.08f, 0.1f},
                         true});
    };
    // Same scheme as the arms, but running down y. The foot's box is shifted 0.05 along z so that
    // it reaches further forward (0.17) than back (0.07).
    const auto addLeg = [&bones](const std::string& side, float sign) {
        const int upper = static_cast<int>(bones.size());
        bones.push_back({"UpperLeg" + side,
                         0,
                         {0.1f * sign, -0.04f, 0},
                         {0, -0.22f, 0},
                         {0.15f, 0.44f, 0.15f},
                         false});
        bones.push_back(
            {"LowerLeg" + side, upper, {0, -0.44f, 0}, {0, -0.2f, 0}, {0.13f, 0.4f, 0.13f}, false});
        bones.push_back({"Foot" + side,
                         upper + 1,
                         {0, -0.43f, 0},
                         {0, -0.02f, 0.05f},
                         {0.12f, 0.05f, 0.24f},
                         false});
    };
    // The call order fixes the indices: left arm 3 to 5, right arm 6 to 8, left leg 9 to 11, right
    // leg 12 to 14.
    addArm("_L", -1.0f);
    addArm("_R", 1.0f);
    addLeg("_L", -1.0f);
    addLeg("_R", 1.0f);
    return bones;
}

struct BoxFace {
    Vector3 normal, u, v; // u right and v up, seen from outside
};
// In every entry the cross product of u and v is the opposite of normal. The single winding order
// used in BuildHumanoidMesh() depends on this; an entry that broke it would face inwards.
constexpr std::array<BoxFace, 6> kFaces = {{
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
}};

} // namespace

const std::vector<HumanoidBone>& HumanoidBones() {
    static const std::vector<HumanoidBone> bones = MakeBones();
    return bones;
}

// Adding offsets is enough because the rest pose has no rotations. Foot_L has y = 0.04 - 0.43 -
// 0.44 + 0.95 read up the chain from its own offset, where the 0.04 is negative for the upper leg:
// 0.95 - 0.04 - 0.44 - 0.43 = 0.04.
Vector3 HumanoidRestPosition(int index) {
    Vector3 position;
    for (int bone = index; bone >= 0;
         bone = HumanoidBones()[static_cast<std::size_t>(bone)].parent) {
        position += HumanoidBones()[static_cast<std::size_t>(bone)].localPosition;
    }
    return position;
}

// segments must be at least 1, because the grid coordinates divide by it.
std::unique_ptr<Mesh> BuildHumanoidMesh(int segments) {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<BoneWeight> weights;
    std::array<std::vector<std::uint32_t>, 2> triangles;
    std::vector<Matrix4x4> bindposes;
    const std::vector<HumanoidBone>& bones = HumanoidBones();
    const auto side = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const HumanoidBone& bone = bones[i];
        const Vector3 rest = HumanoidRestPosition(static_cast<int>(i));
        // Moves a vertex from model space into the bone's space; a translation suffices as the
        // bones are unrotated at rest.
        bindposes.push_back(Matrix4x4::Translate(-rest));
        const Vector3 half = bone.boxSize * 0.5f;
        for (const BoxFace& face : kFaces) {
            // Each face gets its own vertices, so edges are not shared and the normals stay flat.
            const auto first = static_cast<std::uint32_t>(positions.size());
            for (std::uint32_t row = 0; row < side; ++row) {
                for (std::uint32_t column = 0; column < side; ++column) {
                    const float fu = static_cast<float>(column) / static_cast<float>(segments);
                    const float fv = static_cast<float>(row) / static_cast<float>(segments);
                    // Maps fu and fv from [0, 1] to [-1, 1], giving a point on a cube of half size
                    // 1 that half then scales to the box.
                    const Vector3 local =
                        face.normal + face.u * (fu * 2 - 1) + face.v * (fv * 2 - 1);
                    positions.push_back(rest + bone.boxCenter + Vector3::Scale(local, half));
                    normals.push_back(face.normal);
                    uv.push_back({fu, fv});
                    BoneWeight weight;
                    weight.boneIndex[0] = static_cast<int>(i);
                    weights.push_back(weight);
                }
            }
            // Quad corners (-u, -v), (+u, -v), (+u, +v), (-u, +v): clockwise from outside.
            auto& list = triangles[bone.skin ? 1 : 0];
            for (std::uint32_t row = 0; row + 1 < side; ++row) {
                for (std::uint32_t column = 0; column + 1 < side; ++column) {
                    // With one segment and first = 0, a, b, c, d are 0, 1, 3, 2, and the triangles
                    // are 0, 2, 3 and 0, 3, 1.
                    const std::uint32_t a = first + row * side + column;
                    const std::uint32_t b = a + 1;
                    const std::uint32_t c = a + side + 1;
                    const std::uint32_t d = a + side;
                    list.insert(list.end(), {a, d, c, a, c, b});
                }
            }
        }
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->name = "humanoid";
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindposes(std::move(bindposes));
    // There are 90 * (segments + 1)^2 vertices. Up to 25 segments (60,840) the indices fit in 16
    // bits; 26 would need 65,610.
    mesh->SetIndexFormat(IndexFormat::UInt16);
    mesh->SetTriangles(triangles[0], 0);
    mesh->SetTriangles(triangles[1], 1);
    // Bounds and tangents are derived from the data set above, so these calls come last.
    mesh->RecalculateBounds();
    mesh->RecalculateTangents();
    return mesh;
}

} // namespace engine
