#pragma once
// Base of everything drawn from the scene. Holds one shared material per
// sub-mesh (the last one repeats when there are more sub-meshes than
// materials); `material()` gives this renderer its own copy on first use so a
// tint does not reach every object sharing the asset.

#include <memory>
#include <vector>

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/LiveList.h"

namespace engine {

class Camera;
class RenderQueue;

class Renderer : public Component {
    ENGINE_COMPONENT(Renderer, Component)
public:
    std::vector<Ref<Material>> materials; // shared, one per sub-mesh

    // The first shared material (nullptr when none).
    Material* sharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material);
    // This renderer's own copy of its first material, made on first use.
    Material& material() { return material(0); }
    // This renderer's own copy of the material of `slot`, made on first use and
    // freed with the renderer; throws std::out_of_range naming "slot" outside
    // the materials (slot 0 always exists).
    Material& material(int slot);
    // The material drawn on sub-mesh `subMesh` (the default material when none).
    const Material& MaterialFor(int subMesh) const;

    // World-space bounds of what is drawn (for culling and LOD).
    virtual Bounds bounds() const = 0;
    // True when some camera drew this renderer in the last rendered frame.
    bool isVisible() const { return visible_; }
    // Adds what this renderer draws for `camera` to `queue`.
    virtual void Submit(RenderQueue& queue, const Camera& camera) const = 0;

    // Enabled renderers of the current world, in order of enabling.
    static std::vector<Renderer*> allRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    bool visible_ = false;
    LiveSlot<Renderer> liveSlot_; // place in allRenderers()
    std::vector<std::unique_ptr<Material>>
        ownMaterials_; // instance copies by slot; die with the renderer
};

// World-space box around an object-space box moved by `localToWorld`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

} // namespace engine
