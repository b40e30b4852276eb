#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& Enabled() {
    // Never destroyed: lights of worlds that outlive it still leave it.
    static auto* lights = new std::vector<Light*>();
    return *lights;
}
} // namespace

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
    return Enabled();
}

// A light destroyed with its scene may not see OnDisable; never leave it listed.
Light::~Light() {
    OnDisable();
}

void Light::OnEnable() {
    Enabled().push_back(this);
}

void Light::OnDisable() {
    std::erase(Enabled(), this);
}

} // namespace engine
