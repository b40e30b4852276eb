/*
 * Picks a level of detail for each camera and reports which renderers that camera should skip.
 * RelativeHeight() turns size and distance into a fraction of the screen height, ActiveLevel()
 * compares it with the levels' thresholds, and CollectHidden() turns the choice into a set of
 * renderers. RecalculateBounds() refreshes the size and reference point that this rests on.
 * Nothing is stored per camera, so different cameras can show different levels at once.
 */
#include "engine/render/LODGroup.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& LODGroup::StaticType() {
    static const TypeInfo& type =
        DefineComponent<LODGroup, Component>("LODGroup", [](TypeBuilder<LODGroup>& t) {
            t.Field("lods", &LODGroup::lods)
                .Field("localReferencePoint", &LODGroup::localReferencePoint)
                .Field("size", &LODGroup::size);
        });
    return type;
}

// The largest absolute scale axis counts, so mirrored objects keep their size. With size 2, scale
// 1, distance 10 and a 60 degree view the result is 2 / (2 * 10 * 0.577), about 0.17; an
// orthographic half height of 5 gives 0.2 at any distance.
float LODGroup::RelativeHeight(const Camera& camera) const {
    const Vector3 scale = transform().lossyScale();
    const float worldSize = size * Mathf::Max(Mathf::Abs(scale.x),
                                              Mathf::Max(Mathf::Abs(scale.y), Mathf::Abs(scale.z)));
    if (camera.orthographic) {
        return worldSize / (2.0f * camera.orthographicSize);
    }
    const Vector3 center = transform().TransformPoint(localReferencePoint);
    // Straight-line distance, not view depth, so turning the camera on the spot does not switch
    // levels.
    const float distance = Vector3::Distance(center, camera.transform().position());
    const float halfTan = Mathf::Tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A camera exactly at the centre gets infinity, which passes the first level's threshold.
    return distance > 0.0f ? worldSize / (2.0f * distance * halfTan) : Mathf::Infinity;
}

// A forcedLevel outside the list is ignored. Otherwise the first threshold reached wins, which is
// why they must descend: with 0.6, 0.3 and 0.1, a height of 0.4 gives level 1 and 0.05 gives -1.
// An empty list gives -1 too.
int LODGroup::ActiveLevel(const Camera& camera) const {
    if (forcedLevel >= 0 && forcedLevel < static_cast<int>(lods.size())) {
        return forcedLevel;
    }
    const float height = RelativeHeight(camera);
    for (std::size_t i = 0; i < lods.size(); ++i) {
        if (height >= lods[i].screenRelativeTransitionHeight) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Adds to hidden without clearing it, so one set can gather several groups. When the object is
// culled no index equals -1, and the renderers of all levels go in.
void LODGroup::CollectHidden(const Camera& camera,
                             std::unordered_set<const Renderer*>& hidden) const {
    const int active = ActiveLevel(camera);
    for (std::size_t i = 0; i < lods.size(); ++i) {
        if (static_cast<int>(i) == active) {
            continue;
        }
        for (const Ref<Renderer>& renderer : lods[i].renderers) {
            if (renderer) {
                hidden.insert(renderer.get());
            }
        }
    }
    // A renderer listed in the shown level stays visible even if another level lists it too.
    if (active >= 0) {
        for (const Ref<Renderer>& renderer : lods[static_cast<std::size_t>(active)].renderers) {
            hidden.erase(renderer.get());
        }
    }
}

void LODGroup::RecalculateBounds() {
    // The first bounds are copied rather than merged, since growing a default Bounds would mix its
    // own centre into the result.
    bool any = false;
    Bounds all;
    for (const LOD& lod : lods) {
        for (const Ref<Renderer>& renderer : lod.renderers) {
            if (!renderer) {
                continue;
            }
            if (!any) {
                all = renderer->bounds();
                any = true;
            } else {
                all.Encapsulate(renderer->bounds());
            }
        }
    }
    // With no renderers to measure, the previous size and reference point are kept.
    if (!any) {
        return;
    }
    localReferencePoint = transform().InverseTransformPoint(all.center);
    const Vector3 s = all.size();
    const Vector3 scale = transform().lossyScale();
    const float largestScale =
        Mathf::Max(Mathf::Abs(scale.x), Mathf::Max(Mathf::Abs(scale.y), Mathf::Abs(scale.z)));
    // The bounds are in world units, so the scale that RelativeHeight() multiplies in is divided
    // out here: a 6 m extent at scale 3 stores 2. A zero scale divides by 1 instead.
    size = Mathf::Max(s.x, Mathf::Max(s.y, s.z)) / (largestScale > 0.0f ? largestScale : 1.0f);
}

// Keys that are absent leave their fields unchanged, and a value that is not an object is reported
// without touching the level. Each Scope covers the reading of one key, so errors can be placed
// under it.
void JsonCodec<LOD>::Read(const nlohmann::json& json, LOD& value, ReadContext& context) {
    if (!json.is_object()) {
        context.Error("expected a level {\"height\": h, \"fade\": f, \"renderers\": [...]}");
        return;
    }
    if (json.contains("height")) {
        ReadContext::Scope scope(context, "height");
        JsonCodec<float>::Read(json["height"], value.screenRelativeTransitionHeight, context);
    }
    if (json.contains("fade")) {
        ReadContext::Scope scope(context, "fade");
        JsonCodec<float>::Read(json["fade"], value.fadeTransitionWidth, context);
    }
    if (json.contains("renderers")) {
        ReadContext::Scope scope(context, "renderers");
        JsonCodec<std::vector<Ref<Renderer>>>::Read(json["renderers"], value.renderers, context);
    }
}

nlohmann::json JsonCodec<LOD>::Write(const LOD& value, WriteContext& context) {
    return {{"height", WriteFloat(value.screenRelativeTransitionHeight)},
            {"fade", WriteFloat(value.fadeTransitionWidth)},
            {"renderers", JsonCodec<std::vector<Ref<Renderer>>>::Write(value.renderers, context)}};
}

// Refers to the scene's own list, so do not enable or disable groups while looping over it.
const std::vector<LODGroup*>& LODGroup::enabledGroups(const Scene& scene) {
    return scene.live<LODGroup>().items();
}

void LODGroup::OnEnable() {
    scene().live<LODGroup>().Join(*this, liveSlot_);
}

void LODGroup::OnDisable() {
    liveSlot_.Leave();
}

} // namespace engine
