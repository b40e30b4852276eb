#include "engine/render/Light.h"

namespace engine {

const TypeInfo& Light::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Light, Component>("Light", [](TypeBuilder<Light>& t) {
            t.Field("type", &Light::type).Field("color", &Light::color).Field("intensity", &Light::intensity);
        });
    return type;
}

} // namespace engine
