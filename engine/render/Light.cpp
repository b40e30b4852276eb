/*
 * Registers a light's fields and keeps enabled lights in their scene's live list, which OnEnable()
 * joins, OnDisable() leaves and enabledLights() exposes.
 */
#include "engine/render/Light.h"

#include "engine/scene/Scene.h"

namespace engine {

const TypeInfo& Light::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Light, Component>("Light", [](TypeBuilder<Light>& t) {
            t.Field("type", &Light::type)
                .Field("color", &Light::color)
                .Field("intensity", &Light::intensity)
                .Field("shadows", &Light::shadows)
                .Field("shadowStrength", &Light::shadowStrength);
        });
    return type;
}

// Returns a reference, so lights toggled during a loop change the list being read.
const std::vector<Light*>& Light::enabledLights(const Scene& scene) {
    return scene.live<Light>().items();
}

void Light::OnEnable() {
    scene().live<Light>().Join(*this, liveSlot_);
}

void Light::OnDisable() {
    liveSlot_.Leave();
}

} // namespace engine
