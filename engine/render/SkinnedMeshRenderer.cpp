/*
 * Poses a mesh by a list of bone transforms and hands it to the render queue, or computes the same
 * pose on the CPU. SkinMatrices() is the shared core: Submit() passes its matrices on with each
 * sub-mesh and BakeVertices() blends them per vertex. An empty result makes both fall back to this
 * object's own transform. The mesh may be borrowed through sharedMesh or owned through
 * AdoptMesh(), which keeps handle and owner in step.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/render/RenderQueue.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& SkinnedMeshRenderer::StaticType() {
    static const TypeInfo& type = DefineComponent<SkinnedMeshRenderer, Renderer>(
        "SkinnedMeshRenderer", [](TypeBuilder<SkinnedMeshRenderer>& t) {
            t.Field("mesh", &SkinnedMeshRenderer::sharedMesh)
                .Field("bones", &SkinnedMeshRenderer::bones)
                .Field("rootBone", &SkinnedMeshRenderer::rootBone);
        });
    return type;
}

// The handle moves to the new mesh before the old one is freed, so it never points at a dead mesh.
// Null empties both.
void SkinnedMeshRenderer::AdoptMesh(std::unique_ptr<Mesh> mesh) {
    sharedMesh = mesh ? Ref<Mesh>(*mesh) : Ref<Mesh>();
    ownMesh_ = std::move(mesh);
}

void SkinnedMeshRenderer::OnDestroy() {
    AdoptMesh(nullptr);
}

std::vector<Matrix4x4> SkinnedMeshRenderer::SkinMatrices() const {
    const Mesh* mesh = sharedMesh.get();
    const std::size_t count =
        std::min<std::size_t>(mesh ? mesh->bindposes().size() : 0, GlDevice::kMaxBones);
    // Each slot starts as this renderer's own matrix, which stays wherever a bone is missing. With
    // 70 bind poses and 10 bones, 64 matrices result: 10 from bones and 54 at rest.
    std::vector<Matrix4x4> skin(count, transform().localToWorldMatrix());
    for (std::size_t i = 0; i < count && i < bones.size(); ++i) {
        if (const Transform* bone = bones[i].get()) {
            // Right to left: the bind pose takes a mesh-space point into the bone's space, then
            // the bone places it in the world.
            skin[i] = bone->localToWorldMatrix() * mesh->bindposes()[i];
        }
    }
    return skin;
}

std::vector<Vector3> SkinnedMeshRenderer::BakeVertices() const {
    const Mesh* mesh = sharedMesh.get();
    if (!mesh) {
        return {};
    }
    const auto skin = SkinMatrices();
    const Matrix4x4& rest = transform().localToWorldMatrix();
    std::vector<Vector3> baked;
    baked.reserve(mesh->vertices().size());
    for (std::size_t v = 0; v < mesh->vertices().size(); ++v) {
        const Vector3& p = mesh->vertices()[v];
        if (mesh->boneWeights().empty() || skin.empty()) {
            baked.push_back(rest.MultiplyPoint3x4(p));
            continue;
        }
        Vector3 sum;
        const BoneWeight& w = mesh->boneWeights()[v];
        // Weights are used as stored, without normalising. Bone indices are clamped to the
        // matrices: with 3 of them, index 5 reads the last and -1 the first.
        for (std::size_t k = 0; k < 4; ++k) {
            const auto bone = static_cast<std::size_t>(
                std::clamp(w.boneIndex[k], 0, static_cast<int>(skin.size()) - 1));
            sum += skin[bone].MultiplyPoint3x4(p) * w.weight[k];
        }
        baked.push_back(sum);
    }
    return baked;
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Transform& root = rootBone ? *rootBone : transform();
    // Starts as a point at the root and grows over the bones, so the centre can drift away from
    // the root.
    Bounds box(root.position(), Vector3::zero());
    for (const Ref<Transform>& bone : bones) {
        if (bone) {
            box.Encapsulate(bone->position());
        }
    }
    // Bones mark joints; the skin reaches past them by about the mesh's size.
    if (sharedMesh) {
        const Vector3 size = sharedMesh->bounds().size();
        // Half the largest side is the margin: a 2 x 1 x 3 mesh gives 1.5.
        box.Expand(Mathf::Max(size.x, Mathf::Max(size.y, size.z)) * 0.5f);
    }
    return box;
}

void SkinnedMeshRenderer::Submit(RenderQueue& queue, const Camera&) const {
    const Mesh* mesh = sharedMesh.get();
    if (!mesh) {
        return;
    }
    const auto skin = SkinMatrices();
    const Vector3 center = bounds().center;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        // No matrices means the mesh has no bind poses, so it is drawn rigidly.
        if (skin.empty()) {
            queue.AddMesh(*mesh, s, MaterialFor(s), transform().localToWorldMatrix());
        } else {
            queue.AddSkinned(*mesh, s, MaterialFor(s), skin, center);
        }
    }
}

} // namespace engine
