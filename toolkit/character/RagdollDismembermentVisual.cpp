/*
 * Cuts limbs off a skinned character while it runs. Dismember queues a fragment, and the
 * CutManager sequence takes the queue one entry at a time, so two cuts never work on the same
 * renderers at once. Cut picks the fragment that now owns the limb's renderers, has CutSkinnedMesh
 * divide each one, then spawns effects, copies the detail levels and detaches the bone. The
 * selection mask holds one flag per vertex and links selecting to splitting. Work is spread over a
 * worker and several frames, so objects are checked again after each wait.
 */
#include "toolkit/character/RagdollDismembermentVisual.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/object/MeshExtensions.h"

namespace toolkit {

namespace {
using engine::Matrix4x4;
using engine::Mesh;
using engine::SkinnedMeshRenderer;
using engine::Transform;
using engine::Vector3;
using Indices = std::vector<std::uint32_t>;
using Ranges = std::vector<engine::SubMeshDescriptor>;

// Mesh space to the fragment's unit box, when the fragment can select from `renderer`: it has
// a bone the renderer uses (with a bind pose) and a box without a zero edge.
std::optional<Matrix4x4> BoxMatrix(const SkinnedMeshRenderer& renderer,
                                   const BodyFragment& fragment) {
    // A box with a zero edge has no inverse, so the matrix at the end could not be formed.
    const Vector3& size = fragment.Size;
    if (!fragment.bone || size.x == 0.0f || size.y == 0.0f || size.z == 0.0f) {
        return std::nullopt;
    }
    const auto found = std::ranges::find_if(
        renderer.bones, [&](const auto& bone) { return bone.get() == fragment.bone.get(); });
    // When the bone is not found, b is one past the last bone, so it may be used only after the
    // check below.
    const auto b = static_cast<std::size_t>(found - renderer.bones.begin());
    const std::vector<Matrix4x4>& bindposes = renderer.sharedMesh->bindposes();
    if (found == renderer.bones.end() || b >= bindposes.size()) {
        return std::nullopt;
    }
    const Matrix4x4 box = Matrix4x4::TRS(
        fragment.Position, engine::Quaternion::Euler(fragment.Rotation), fragment.Size);
    // Applied right to left: the bind pose takes a mesh point into bone space, then the inverse
    // box takes it into the unit box. With no rotation, position (0, 1, 0) and size (2, 2, 2),
    // bone-space (0, 1.5, 0) becomes (0, 0.25, 0), inside, while (0, 2.5, 0) becomes (0, 0.75, 0),
    // outside.
    return box.inverse() * bindposes[b];
}

Ranges RangesOf(const Mesh& mesh) {
    Ranges ranges;
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        ranges.push_back(mesh.GetSubMesh(sub));
    }
    return ranges;
}

bool InsideUnitBox(const Vector3& p) {
    // The bounds are strict, so a point exactly on a face is outside.
    return -0.5f < p.x && p.x < 0.5f && -0.5f < p.y && p.y < 0.5f && -0.5f < p.z && p.z < 0.5f;
}

// Sets the entries of the vertices of every triangle whose centre `toUnit` maps inside the
// unit box; all sub-meshes count as one list.
void MarkBox(const std::vector<Vector3>& vertices, const Indices& indices, const Ranges& ranges,
             const Matrix4x4& toUnit, std::vector<bool>& mask) {
    for (const engine::SubMeshDescriptor& range : ranges) {
        engine::ForEachTriangle(
            indices, range, [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
                // The centre decides for the whole triangle, so no triangle is cut through.
                // Corners at unit-box heights 0, 0.3 and 0.9 have their centre at 0.4, so the
                // corner at 0.9 is marked as well, provided x and z are inside. Entries are set
                // and never cleared, which makes calls for several boxes add up to a union.
                const Vector3 centre = (vertices[i] + vertices[j] + vertices[k]) / 3.0f;
                if (InsideUnitBox(toUnit.MultiplyPoint3x4(centre))) {
                    mask[i] = mask[j] = mask[k] = true;
                }
            });
    }
}

bool HasLiveRenderer(const BodyFragment& fragment) {
    // Entries whose renderer has been destroyed do not count, so a list can have entries and still
    // give false.
    return std::ranges::any_of(fragment.SkinnedMeshes,
                               [](const auto& renderer) { return static_cast<bool>(renderer); });
}

void SpawnEffect(const engine::Ref<engine::Template>& effect, Transform* parent,
                 const Vector3& position, const Vector3& rotation, const Vector3& size) {
    if (!effect || !parent) {
        return;
    }
    Transform& placed = engine::Instantiate(*effect, parent).transform();
    // The pose is relative to the parent, so the effect moves with the bone it was attached to.
    placed.SetLocalPosition(position);
    placed.SetLocalRotation(engine::Quaternion::Euler(rotation));
    placed.SetLocalScale(size);
}

bool EndsWithDigit(const std::string& name, std::size_t level) {
    // Compares the last character only: "Arm_LOD1" belongs to level 1. Levels from 10 up have no
    // single digit and match nothing.
    return level < 10 && !name.empty() && name.back() == static_cast<char>('0' + level);
}
} // namespace

const engine::TypeInfo& RagdollDismembermentVisual::StaticType() {
    using C = RagdollDismembermentVisual;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "RagdollDismembermentVisual", [](engine::TypeBuilder<C>& t) {
            t.Field("OnDismemberCompleted", &C::OnDismemberCompleted)
                .Field("Fragments", &C::Fragments)
                .Field("isInitialized", &C::isInitialized)
                .Field("operations", &C::operations)
                .Field("SelectionMaskLength", &C::SelectionMaskLength)
                .Property("queueLength", &C::queueLength)
                .Method("Dismember", &C::Dismember);
        });
    return type;
}

RagdollDismembermentVisual::RagdollDismembermentVisual() {
    // Entry 0 is the root fragment, which Initialize and Cut look up by position and not by name.
    auto root = std::make_shared<BodyFragment>();
    root->Name = "ROOT";
    root->color = engine::Color(0, 0, 0, 1);
    Fragments.push_back(std::move(root));
}

void RagdollDismembermentVisual::Dismember(std::string FragmentName) {
    const auto found = std::ranges::find_if(Fragments, [&](const BodyFragmentPtr& fragment) {
        return fragment && fragment->Name == FragmentName;
    });
    if (found == Fragments.end()) {
        engine::Log::Error("Fragment with name " + FragmentName + " not found!");
        return;
    }
    // Preparation waits for the first valid request, so a character that is never cut keeps using
    // the shared meshes.
    if (!isInitialized) {
        Initialize();
    }
    // The fragment is only queued here; who owns it is decided when its turn comes, after the cuts
    // ahead of it have changed the skeleton.
    operations.push_back(*found);
}

void RagdollDismembermentVisual::GetSelection(const SkinnedMeshRenderer& skinnedMesh,
                                              const BodyFragment& fragment, SelectionMode mode) {
    const Mesh* mesh = skinnedMesh.sharedMesh.get();
    if (!mesh) {
        throw std::invalid_argument("skinnedMesh: \"" + skinnedMesh.name() + "\" has no mesh");
    }
    const auto n = static_cast<std::size_t>(mesh->vertexCount());
    // The mask grows but does not shrink, so after a large mesh it can be longer than the current
    // one needs; SelectionMaskLength tells how much of it applies. Growing it clears every entry.
    if (SelectionMask.size() < n) {
        SelectionMask.assign(n, false);
    }
    SelectionMaskLength = static_cast<int>(n);
    if (mode == SelectionMode::Replace) {
        std::fill_n(SelectionMask.begin(), n, false);
    }
    // Without a usable box nothing is marked, so after Replace the selection is empty. This
    // selects by the given fragment's box alone, whereas CutSkinnedMesh also takes in the
    // fragments inside it.
    if (const std::optional<Matrix4x4> toUnit = BoxMatrix(skinnedMesh, fragment)) {
        MarkBox(mesh->vertices(), mesh->indices(), RangesOf(*mesh), *toUnit, SelectionMask);
    }
}

RagdollDismembermentVisual::SelectionStatus RagdollDismembermentVisual::GetSelectionStatus() const {
    // Clamped at both ends, as the length is a separate field: a negative one counts as 0, and one
    // beyond the mask as the mask's size. With a mask of true, true, false, length 2 gives Full, 3
    // gives Mixed and 0 gives Empty.
    const auto length =
        std::min(static_cast<std::size_t>(std::max(SelectionMaskLength, 0)), SelectionMask.size());
    const auto first = SelectionMask.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(length);
    if (std::find(first, last, true) == last) {
        return SelectionStatus::Empty;
    }
    return std::find(first, last, false) == last ? SelectionStatus::Full : SelectionStatus::Mixed;
}

// The answer is true only when the limb took the whole mesh and the old renderer was destroyed;
// the caller must then remove that renderer from the owner's list. The parameters are held by
// value because the coroutine outlives several suspensions.
engine::Task<bool>
RagdollDismembermentVisual::CutSkinnedMesh(engine::Ref<SkinnedMeshRenderer> skinnedMesh,
                                           BodyFragmentPtr fragment) {
    if (!skinnedMesh || !skinnedMesh->sharedMesh) {
        throw std::invalid_argument("skinnedMesh: none, or without a mesh, to cut");
    }
    if (!fragment || !fragment->bone) {
        throw std::invalid_argument("fragment: none, or without a bone, to cut out");
    }
    // The union of the boxes of the fragment and those inside it, marked on a worker over
    // handles that stay valid whatever happens to the mesh meanwhile (GetSelection's result).
    const engine::Ref<Mesh> mesh = skinnedMesh->sharedMesh;
    std::vector<Matrix4x4> boxes;
    // Nested fragments count too: cutting an upper arm also selects what the forearm's box covers,
    // even where the upper arm's own box does not reach.
    for (const BodyFragmentPtr& child : Inside(*fragment)) {
        if (const std::optional<Matrix4x4> toUnit = BoxMatrix(*skinnedMesh, *child)) {
            boxes.push_back(*toUnit);
        }
    }
    engine::WorkerTask<std::vector<bool>> select =
        engine::RunOnWorker([vertices = mesh->ShareVertices(), indices = mesh->ShareIndices(),
                             ranges = RangesOf(*mesh), boxes = std::move(boxes)] {
            std::vector<bool> mask(vertices->size(), false);
            for (const Matrix4x4& toUnit : boxes) {
                MarkBox(*vertices, *indices, ranges, toUnit, mask);
            }
            return mask;
        });
    SelectionMask = co_await select;
    SelectionMaskLength = static_cast<int>(SelectionMask.size());
    // The scene kept running during the wait, so the checks made at the top no longer hold.
    if (!skinnedMesh || !mesh || !fragment->bone) {
        throw std::runtime_error("skinnedMesh: its renderer, mesh or the fragment's bone was "
                                 "destroyed during the selection");
    }
    Transform& bone = *fragment->bone;
    const SelectionStatus status = GetSelectionStatus();
    if (status == SelectionStatus::Empty) {
        // No triangle goes with the limb, but vertices may still be weighted to its bones; those
        // slots move to the bone above, or the remaining skin would stretch after the departing
        // limb.
        ReplaceBindposes(*skinnedMesh, bone, BindposeReplacementMode::ReplaceChildren);
        co_return false;
    }
    const engine::Ref<SkinnedMeshRenderer> copy = &MeshExtensions::Copy(*skinnedMesh, bone);
    // Listing the copy under the fragment makes the fragment an owner, so a later cut further down
    // the same limb takes its geometry from here.
    fragment->SkinnedMeshes.push_back(copy);
    copy->rootBone = &bone;
    if (status == SelectionStatus::Full) {
        // The limb takes the mesh over: the renderer that owned it goes.
        copy->AdoptMesh(MeshExtensions::Copy(*mesh));
        engine::Destroy(*skinnedMesh);
        ReplaceBindposes(*copy, bone, BindposeReplacementMode::ReplaceParents);
        co_return true;
    }
    engine::Task<std::unique_ptr<Mesh>> split = MeshExtensions::SimpleSplit(mesh, SelectionMask);
    std::unique_ptr<Mesh> separated = co_await split;
    // Returning false says nothing about the mesh here: Cut checks for the destroy request before
    // it uses the answer.
    if (IsDestroyRequested()) {
        co_return false;
    }
    if (!copy || !skinnedMesh || !fragment->bone) {
        throw std::runtime_error("skinnedMesh: a renderer or the fragment's bone was destroyed "
                                 "during the split");
    }
    copy->AdoptMesh(std::move(separated));
    // Each side drops its ties to the other: the remaining body stops following the limb's bones,
    // and the limb stops following the body's.
    ReplaceBindposes(*skinnedMesh, bone, BindposeReplacementMode::ReplaceChildren);
    ReplaceBindposes(*copy, bone, BindposeReplacementMode::ReplaceParents);
    co_return false;
}

// Redirects the slots of bones on the far side of the cut to one bone on the near side. For bones
// hip, upper arm, forearm cut at the upper arm, ReplaceChildren gives hip, hip, hip and
// ReplaceParents gives upper arm, upper arm, forearm. The number and order of slots stay the same,
// so the bone indices stored in the vertices remain valid. It writes to the renderer's mesh, which
// must therefore be a private copy.
void RagdollDismembermentVisual::ReplaceBindposes(SkinnedMeshRenderer& skinnedMesh,
                                                  Transform& CrackedBone,
                                                  BindposeReplacementMode mode) {
    Mesh* mesh = skinnedMesh.sharedMesh.get();
    if (!mesh) {
        return;
    }
    std::vector<engine::Ref<Transform>> bones = skinnedMesh.bones;
    std::vector<Matrix4x4> bindposes = mesh->bindposes();
    const bool parents = mode == BindposeReplacementMode::ReplaceParents;
    Transform* target = parents ? &CrackedBone : CrackedBone.parent();
    const auto found = std::ranges::find_if(
        bones, [&](const auto& bone) { return target && bone.get() == target; });
    const auto t = static_cast<std::size_t>(found - bones.begin());
    // Also reached when the cut bone has no parent to redirect to; the renderer and mesh are then
    // left unchanged, since the edits are made on local copies.
    if (found == bones.end() || t >= bindposes.size()) {
        return;
    }
    for (std::size_t u = 0; u < bones.size(); ++u) {
        const Transform* bone = bones[u].get();
        if (!bone) {
            continue;
        }
        // The cut bone counts as part of the limb, so ReplaceParents keeps it and ReplaceChildren
        // redirects it.
        const bool inLimb = bone->IsChildOf(CrackedBone);
        if (parents != inLimb) {
            bones[u] = target;
            if (u < bindposes.size()) {
                // Bone and bind pose must change together: skinning multiplies the two, and a
                // mismatched pair would displace the vertices.
                bindposes[u] = bindposes[t];
            }
        }
    }
    skinnedMesh.bones = std::move(bones);
    mesh->SetBindposes(std::move(bindposes));
}

void RagdollDismembermentVisual::CloneLODGroupForFragment(const BodyFragment& fragment,
                                                          const engine::LODGroup& original) {
    if (!fragment.bone) {
        throw std::invalid_argument("fragment: \"" + fragment.Name + "\" has no bone");
    }
    // Relies on the fragment's renderer list being complete, so the cutting loop has to be
    // finished first.
    auto& group = fragment.bone->sceneObject().AddComponent<engine::LODGroup>();
    std::vector<engine::LOD> levels;
    for (std::size_t i = 0; i < original.lods.size(); ++i) {
        engine::LOD level;
        level.screenRelativeTransitionHeight = original.lods[i].screenRelativeTransitionHeight;
        level.fadeTransitionWidth = original.lods[i].fadeTransitionWidth;
        for (const engine::Ref<SkinnedMeshRenderer>& renderer : fragment.SkinnedMeshes) {
            if (renderer && EndsWithDigit(renderer->name(), i)) {
                level.renderers.emplace_back(renderer.get());
            }
        }
        // A level with no matching renderer is still added, which keeps level numbers and
        // transition heights in step with the original group.
        levels.push_back(std::move(level));
    }
    group.lods = std::move(levels);
    group.RecalculateBounds();
}

void RagdollDismembermentVisual::OnEnable() {
    // The manager ends with the object's deactivation; enabling again restarts it.
    if (runningSequences() == 0) {
        StartSequence(CutManager());
    }
}

void RagdollDismembermentVisual::Initialize() {
    const BodyFragmentPtr& root = Fragments.front();
    if (!root) {
        throw std::invalid_argument("Fragments: the root fragment (entry 0) is missing");
    }
    if (!root->bone) {
        root->bone = &transform();
    }
    // The list is rebuilt from the hierarchy, so renderers entered by hand for the root are not
    // kept.
    root->SkinnedMeshes.clear();
    for (SkinnedMeshRenderer* renderer :
         root->bone->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        // A private copy, so that cutting never alters the shared asset.
        if (renderer->sharedMesh) {
            renderer->AdoptMesh(MeshExtensions::Copy(*renderer->sharedMesh));
        }
        root->SkinnedMeshes.emplace_back(renderer);
    }
    // Set last, so if anything above throws, the next Dismember call tries the preparation again.
    isInitialized = true;
}

engine::Sequence RagdollDismembermentVisual::CutManager() {
    while (!IsDestroyRequested()) {
        if (operations.empty()) {
            co_await engine::NextFrame{};
            continue;
        }
        // The entry stays in the queue while it is being cut, and this pointer keeps the fragment
        // alive even if the queue is changed meanwhile.
        const BodyFragmentPtr fragment = operations.front();
        try {
            engine::Task<> cut = Cut(fragment);
            co_await cut;
        } catch (const std::exception& failure) {
            // A failed cut is logged and then removed below like a finished one, so it neither
            // stops the queue nor repeats forever.
            engine::Log::Error("RagdollDismembermentVisual on \"" + name() + "\": the cut of \"" +
                               (fragment ? fragment->Name : std::string("(none)")) +
                               "\" failed: " + failure.what());
        }
        // The queue may have changed during the waits, so the front is removed only if it is still
        // the fragment just handled.
        if (!operations.empty() && operations.front() == fragment) {
            operations.erase(operations.begin());
        }
    }
}

engine::Task<> RagdollDismembermentVisual::Cut(BodyFragmentPtr fragment) {
    const std::vector<BodyFragmentPtr> owners = OwnersAbove(fragment);
    // With no owner above (a limb already cut off), the request is dropped unannounced.
    const BodyFragmentPtr parent = owners.empty() ? nullptr : fragment->GetNearestParent(owners);
    if (!parent) {
        co_return;
    }
    // The index advances only past entries that stay. If the first of three renderers is taken
    // whole, it is erased, the second moves to index 0, and that index is visited next.
    for (std::size_t i = 0; i < parent->SkinnedMeshes.size();) {
        const engine::Ref<SkinnedMeshRenderer> renderer = parent->SkinnedMeshes[i];
        if (!renderer) {
            ++i;
            continue;
        }
        engine::Task<bool> cut = CutSkinnedMesh(renderer, fragment);
        const bool whole = co_await cut;
        if (IsDestroyRequested()) {
            co_return;
        }
        if (whole) {
            parent->SkinnedMeshes.erase(parent->SkinnedMeshes.begin() +
                                        static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    Transform* bone = fragment->bone.get();
    if (!bone) {
        throw std::runtime_error("fragment: its bone was destroyed during the cut");
    }
    // Both effects come before the detachment below, while the bone's parent is still the stump
    // that receives the parent effect.
    SpawnEffect(fragment->BoneEffect, bone, fragment->BoneEffectPosition,
                fragment->BoneEffectRotation, fragment->BoneEffectSize);
    SpawnEffect(fragment->BoneParentEffect, bone->parent(), fragment->BoneParentEffectPosition,
                fragment->BoneParentEffectRotation, fragment->BoneParentEffectSize);
    if (const auto* group = GetComponentInChildren<engine::LODGroup>()) {
        CloneLODGroupForFragment(*fragment, *group);
    }
    const Transform* rootBone = Fragments.front() ? Fragments.front()->bone.get() : nullptr;
    // Detached last and with its world pose kept, the limb becomes a sibling of the root bone. It
    // is then no longer below the root, so a repeated request for it finds no owner there.
    bone->SetParent(rootBone ? rootBone->parent() : nullptr, true);
    OnDismemberCompleted.Invoke(fragment->Name);
}

std::vector<BodyFragmentPtr>
RagdollDismembermentVisual::OwnersAbove(const BodyFragmentPtr& fragment) const {
    std::vector<BodyFragmentPtr> owners;
    if (!fragment || !fragment->bone) {
        return owners;
    }
    // An owner must lie above the bone and still have a renderer. For a forearm this is the root
    // while the upper arm has no renderers; once the upper arm is cut off with its own, the root
    // is no longer above and the upper arm is the owner.
    for (const BodyFragmentPtr& candidate : Fragments) {
        if (candidate && candidate != fragment && candidate->bone &&
            fragment->bone->IsChildOf(*candidate->bone) && HasLiveRenderer(*candidate)) {
            owners.push_back(candidate);
        }
    }
    return owners;
}

std::vector<BodyFragmentPtr>
RagdollDismembermentVisual::Inside(const BodyFragment& fragment) const {
    std::vector<BodyFragmentPtr> inside;
    for (const BodyFragmentPtr& candidate : Fragments) {
        // The fragment itself is included, and one that was already cut off is not, since its bone
        // has left this branch. The given fragment must have a bone, which CutSkinnedMesh checks
        // before calling.
        if (candidate && candidate->bone && candidate->bone->IsChildOf(*fragment.bone)) {
            inside.push_back(candidate);
        }
    }
    return inside;
}

} // namespace toolkit
