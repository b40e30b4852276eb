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

} // namespace engine
