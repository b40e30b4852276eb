// Registration of the small marker components of the interface.
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

// The function-local static makes DefineComponent run once, on the first call. No builder is
// passed because RectMask2D declares no fields.
const TypeInfo& RectMask2D::StaticType() {
    static const TypeInfo& type = DefineComponent<RectMask2D, Component>("RectMask2D");
    return type;
}

const TypeInfo& Mask::StaticType() {
    static const TypeInfo& type = DefineComponent<Mask, Component>(
        "Mask", [](TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); });
    return type;
}

// The quoted field name is separate from the member pointer, so renaming the member in code leaves
// the registered name as it was.
const TypeInfo& GraphicRaycaster::StaticType() {
    static const TypeInfo& type = DefineComponent<GraphicRaycaster, Component>(
        "GraphicRaycaster", [](TypeBuilder<GraphicRaycaster>& t) {
            t.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
        });
    return type;
}

} // namespace engine
