/*
 * Registers a component type without fields or methods, which other components can look for on an
 * object.
 */
#include "toolkit/object/ObjectTeleportController.h"

namespace toolkit {

const engine::TypeInfo& ObjectTeleportController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectTeleportController, Behaviour>("ObjectTeleportController");
    return type;
}

} // namespace toolkit
