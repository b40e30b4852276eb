#pragma once
// One limb of a dismemberable character: its root bone, the box (in the bone's space) that
// selects its vertices, the wound effects spawned on both sides of its cut and the skinned
// meshes it currently owns. Held by shared pointer: the visual's cut queue refers to the very
// fragments of its list.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"

namespace toolkit {

struct BodyFragment {
    bool ShowWireframe = true; // editor display only
    bool ShowProperties = false;
    std::string Name; // the limb object's name
    engine::Ref<engine::Transform> bone;
    bool BoundsDetails = false;
    engine::Vector3 Position;                 // box centre, bone space
    engine::Vector3 Rotation;                 // box Euler angles, degrees
    engine::Vector3 Size;                     // box edges; a zero edge selects nothing
    engine::Ref<engine::Template> BoneEffect; // spawned on the bone
    bool BoneEffectDetails = false;
    engine::Vector3 BoneEffectPosition;
    engine::Vector3 BoneEffectRotation; // degrees
    engine::Vector3 BoneEffectSize;
    engine::Ref<engine::Template> BoneParentEffect; // spawned on the bone's parent (the stump)
    bool BoneParentEffectDetails = false;
    engine::Vector3 BoneParentEffectPosition;
    engine::Vector3 BoneParentEffectRotation; // degrees
    engine::Vector3 BoneParentEffectSize;
    engine::Color color;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> SkinnedMeshes;

    // The candidate whose bone is the nearest ancestor of this fragment's bone (walking up from
    // its parent; the first candidate in list order at each level), or none.
    std::shared_ptr<BodyFragment>
    GetNearestParent(const std::vector<std::shared_ptr<BodyFragment>>& Parents) const;
};

using BodyFragmentPtr = std::shared_ptr<BodyFragment>;

} // namespace toolkit

namespace engine {
// A JSON object with one optional member per field, or null.
template <> struct JsonCodec<toolkit::BodyFragmentPtr> {
    static void Read(const nlohmann::json& json, toolkit::BodyFragmentPtr& value,
                     ReadContext& context);
    static nlohmann::json Write(const toolkit::BodyFragmentPtr& value, WriteContext& context);
};
} // namespace engine
