/*
 * Registers a component type under its name, with no fields or methods to expose.
 */
#include "sandbox/interface/UIUnitControll.h"

namespace sandbox {

const engine::TypeInfo& UIUnitControll::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<UIUnitControll, Behaviour>("UIUnitControll");
    return type;
}

} // namespace sandbox
