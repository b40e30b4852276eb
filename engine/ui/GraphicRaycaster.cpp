/*
 * Describes the raycaster marker and its one field to the reflection system, on the first call to
 * StaticType.
 */
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

const TypeInfo& GraphicRaycaster::StaticType() {
    static const TypeInfo& type = DefineComponent<GraphicRaycaster, Component>(
        "GraphicRaycaster", [](TypeBuilder<GraphicRaycaster>& t) {
            t.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
        });
    return type;
}

} // namespace engine
