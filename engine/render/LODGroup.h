#pragma once
// Levels of detail: each level lists renderers and the screen-relative height
// (object height on screen / screen height) down to which it is shown. The
// first level whose threshold the object's projected size reaches is drawn,
// the renderers of the other levels are hidden; below the last threshold the
// object is culled. Chosen per camera while drawing.

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/reflect/JsonCodec.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/LiveList.h"

namespace engine {

class Camera;

struct LOD {
    float screenRelativeTransitionHeight = 0.0f; // in [0, 1], descending over the levels
    float fadeTransitionWidth = 0.0f;            // fraction of the level's band kept for fading
    std::vector<Ref<Renderer>> renderers;
};

class LODGroup : public Component {
    ENGINE_COMPONENT(LODGroup, Component)
public:
    std::vector<LOD> lods;
    Vector3 localReferencePoint; // centre of the object, local space
    float size = 1.0f;           // metres, local space (the largest dimension)
    int forcedLevel = -1;        // -1: chosen from the projected size

    // The object's height on `camera`'s screen as a fraction of the screen height.
    float RelativeHeight(const Camera& camera) const;
    // The level `camera` shows, or -1 when the object is culled.
    int ActiveLevel(const Camera& camera) const;
    // Adds the renderers of every level `camera` does not show.
    void CollectHidden(const Camera& camera, std::unordered_set<const Renderer*>& hidden) const;
    // Sizes `size` and the reference point to the renderers' bounds.
    void RecalculateBounds();

    // Every active and enabled group of `scene`, in order of enabling.
    static const std::vector<LODGroup*>& enabledGroups(const Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

private:
    LiveSlot<LODGroup> liveSlot_; // place in enabledGroups()
};

template <> struct JsonCodec<LOD> {
    static void Read(const nlohmann::json& json, LOD& value, ReadContext& context);
    static nlohmann::json Write(const LOD& value, WriteContext& context);
};

} // namespace engine
