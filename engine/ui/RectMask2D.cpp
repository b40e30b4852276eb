/*
 * Registers RectMask2D, which has no fields, on first use.
 */
#include "engine/ui/RectMask2D.h"

namespace engine {

const TypeInfo& RectMask2D::StaticType() {
    static const TypeInfo& type = DefineComponent<RectMask2D, Component>("RectMask2D");
    return type;
}

} // namespace engine
