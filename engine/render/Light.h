#pragma once
// A light source. The renderer uses the first enabled directional light
// (shining along its transform's +z) together with RenderSystem::ambientLight.

#include <cstddef>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/scene/Component.h"
#include "engine/scene/LiveList.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
    ENGINE_COMPONENT(Light, Component)
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;      // multiplies color
    bool shadows = false;        // directional lights only: cast shadows of opaque meshes
    float shadowStrength = 0.8f; // 0: shadows invisible, 1: only ambient in shadow

    // Every active and enabled light of `scene`, in order of enabling.
    static const std::vector<Light*>& enabledLights(const Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

private:
    LiveSlot<Light> liveSlot_; // place in enabledLights()
};

} // namespace engine

template <> struct engine::EnumMembers<engine::LightType> {
    static constexpr EnumMember<engine::LightType> list[] = {
        {"Directional", engine::LightType::Directional},
        {"Point", engine::LightType::Point},
        {"Spot", engine::LightType::Spot}};
};
