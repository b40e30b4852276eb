#include "engine/render/Light.h"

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

const std::vector<Light*>& Light::enabledLights() {
    return LiveListOf<Light>().items();
}

// A light destroyed with its scene may not see OnDisable; never leave it listed.
Light::~Light() {
    OnDisable();
}

void Light::OnEnable() {
    LiveListOf<Light>().Join(*this, liveSlot_);
}

void Light::OnDisable() {
    LiveListOf<Light>().Leave(liveSlot_);
}

} // namespace engine
