/*
 * Registers Mask and its single field when its type is first requested.
 */
#include "engine/ui/Mask.h"

namespace engine {

const TypeInfo& Mask::StaticType() {
    static const TypeInfo& type = DefineComponent<Mask, Component>(
        "Mask", [](TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); });
    return type;
}

} // namespace engine
