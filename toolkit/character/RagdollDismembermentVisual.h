#pragma once
// The visual half of dismemberment: the character's list of body fragments and a queue of cut
// requests, worked off one at a time by a cooperative cut manager. A cut finds the nearest
// fragment above the limb that still owns skinned meshes, cuts each of its meshes in two along
// the limb's boxes (the selection and the triangle split run on workers), re-binds the bones of
// both halves so each follows only its own side, spawns the wound effects, gives the limb a copy
// of the level-of-detail group, detaches the limb's bone from the skeleton and announces the
// fragment's name.
//
// Each request is handled on its own: a failure is logged, the request leaves the queue and the
// manager goes on. Destroying the character ends the manager; a split still running on a worker
// owns what it reads and its result is dropped.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/reflect/EnumMembers.h"
#include "engine/render/LODGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"
#include "engine/runtime/Task.h"
#include "toolkit/character/BodyFragment.h"

namespace toolkit {

class RagdollDismembermentVisual : public engine::Behaviour {
    ENGINE_COMPONENT(RagdollDismembermentVisual, engine::Behaviour)
public:
    enum class SelectionMode { Add = 0, Replace = 1 };
    enum class SelectionStatus { Empty = 0, Mixed = 1, Full = 2 };
    enum class BindposeReplacementMode { ReplaceParents = 0, ReplaceChildren = 1 };
    // Raised with the fragment's name when its cut is complete.
    class DismemberOperationEvent : public engine::SceneEvent<std::string> {};

    DismemberOperationEvent OnDismemberCompleted;
    std::vector<BodyFragmentPtr> Fragments;  // entry 0 is the root fragment (the whole body)
    bool isInitialized = false;              // set by the first cut request
    std::vector<BodyFragmentPtr> operations; // pending cuts, oldest first
    std::vector<bool> SelectionMask;         // per vertex of the mesh being cut
    int SelectionMaskLength = 0;             // entries of SelectionMask in use

    // One fragment "ROOT" (the whole body, opaque black).
    RagdollDismembermentVisual();

    // Queues the cut of the first fragment named `FragmentName`; logs "Fragment with name ...
    // not found!" for none. The first request copies the body's meshes.
    void Dismember(std::string FragmentName);
    // Marks the vertices of the triangles whose centre lies inside `fragment`'s box, after
    // clearing the mask with Replace.
    void GetSelection(const engine::SkinnedMeshRenderer& skinnedMesh, const BodyFragment& fragment,
                      SelectionMode mode);
    SelectionStatus GetSelectionStatus() const;
    // Cuts `fragment` (and the fragments inside it) out of `skinnedMesh`; true when the whole
    // mesh went to the fragment (the renderer is then destroyed). Throws std::invalid_argument
    // for a missing renderer, mesh or bone.
    engine::Task<bool> CutSkinnedMesh(engine::Ref<engine::SkinnedMeshRenderer> skinnedMesh,
                                      BodyFragmentPtr fragment);
    // Moves the weights of one side of the cut onto the bone at the cut.
    void ReplaceBindposes(engine::SkinnedMeshRenderer& skinnedMesh, engine::Transform& CrackedBone,
                          BindposeReplacementMode mode);
    // A level-of-detail group on the fragment's bone with `original`'s levels, each holding the
    // fragment's renderers whose object name ends in the level's digit.
    void CloneLODGroupForFragment(const BodyFragment& fragment, const engine::LODGroup& original);
    std::size_t queueLength() const { return operations.size(); }

    void OnEnable() override;

private:
    void Initialize();
    engine::Sequence CutManager();
    // One request: cuts, effects, level of detail, re-parenting and the announcement.
    engine::Task<> Cut(BodyFragmentPtr fragment);
    std::vector<BodyFragmentPtr> OwnersAbove(const BodyFragmentPtr& fragment) const;
    // The fragment and every fragment below it, in list order.
    std::vector<BodyFragmentPtr> Inside(const BodyFragment& fragment) const;
};

} // namespace toolkit

template <> struct engine::EnumMembers<toolkit::RagdollDismembermentVisual::SelectionMode> {
    using E = toolkit::RagdollDismembermentVisual::SelectionMode;
    static constexpr EnumMember<E> list[] = {{"Add", E::Add}, {"Replace", E::Replace}};
};
template <> struct engine::EnumMembers<toolkit::RagdollDismembermentVisual::SelectionStatus> {
    using E = toolkit::RagdollDismembermentVisual::SelectionStatus;
    static constexpr EnumMember<E> list[] = {
        {"Empty", E::Empty}, {"Mixed", E::Mixed}, {"Full", E::Full}};
};
template <>
struct engine::EnumMembers<toolkit::RagdollDismembermentVisual::BindposeReplacementMode> {
    using E = toolkit::RagdollDismembermentVisual::BindposeReplacementMode;
    static constexpr EnumMember<E> list[] = {{"ReplaceParents", E::ReplaceParents},
                                             {"ReplaceChildren", E::ReplaceChildren}};
};
