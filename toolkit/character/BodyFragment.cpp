/*
 * Finds the fragment that a limb hangs from, and converts fragments to and from JSON. Reading and
 * writing both run through one table of member names, so the two directions cannot drift apart.
 */
#include "toolkit/character/BodyFragment.h"

#include "toolkit/character/RecordCodec.h"

namespace toolkit {

BodyFragmentPtr BodyFragment::GetNearestParent(const std::vector<BodyFragmentPtr>& Parents) const {
    // The walk goes level by level, so nearness beats list order. For bones Hip > Arm > Hand and
    // candidates listed as Hip, Arm, the Hand fragment gets Arm. A fragment without a bone gets
    // null.
    for (const engine::Transform* ancestor = bone ? bone->parent() : nullptr; ancestor;
         ancestor = ancestor->parent()) {
        for (const BodyFragmentPtr& candidate : Parents) {
            // Empty list entries are skipped, and a candidate without a bone cannot match, as
            // ancestor is not null here.
            if (candidate && candidate->bone.get() == ancestor) {
                return candidate;
            }
        }
    }
    return nullptr;
}

} // namespace toolkit

namespace engine {
namespace {

// Fragment is deduced, so the same list can serve a const fragment and a mutable one. The strings
// are the keys in saved data: renaming one loses the match with existing files, and a member left
// out here is neither read nor written.
template <typename Fragment, typename F> void ForEachMember(Fragment& f, F&& visit) {
    visit("ShowWireframe", f.ShowWireframe);
    visit("ShowProperties", f.ShowProperties);
    visit("Name", f.Name);
    visit("bone", f.bone);
    visit("BoundsDetails", f.BoundsDetails);
    visit("Position", f.Position);
    visit("Rotation", f.Rotation);
    visit("Size", f.Size);
    visit("BoneEffect", f.BoneEffect);
    visit("BoneEffectDetails", f.BoneEffectDetails);
    visit("BoneEffectPosition", f.BoneEffectPosition);
    visit("BoneEffectRotation", f.BoneEffectRotation);
    visit("BoneEffectSize", f.BoneEffectSize);
    visit("BoneParentEffect", f.BoneParentEffect);
    visit("BoneParentEffectDetails", f.BoneParentEffectDetails);
    visit("BoneParentEffectPosition", f.BoneParentEffectPosition);
    visit("BoneParentEffectRotation", f.BoneParentEffectRotation);
    visit("BoneParentEffectSize", f.BoneParentEffectSize);
    visit("color", f.color);
    visit("SkinnedMeshes", f.SkinnedMeshes);
}

// A function template cannot be passed as an argument by itself; this generic lambda wraps it in
// an object that can.
constexpr auto kMembers = [](auto& fragment, auto visit) {
    ForEachMember(fragment, visit);
};

} // namespace

void JsonCodec<toolkit::BodyFragmentPtr>::Read(const nlohmann::json& json,
                                               toolkit::BodyFragmentPtr& value,
                                               ReadContext& context) {
    toolkit::ReadRecord(json, value, context, "a body fragment object", kMembers);
}

nlohmann::json JsonCodec<toolkit::BodyFragmentPtr>::Write(const toolkit::BodyFragmentPtr& value,
                                                          WriteContext& context) {
    return toolkit::WriteRecord(value, context, kMembers);
}

} // namespace engine
