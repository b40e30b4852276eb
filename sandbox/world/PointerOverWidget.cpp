/*
 * Raycasts the current event system at the primary pointer's position and reports any hit; without
 * an event system the answer is false.
 */
#include "sandbox/world/PointerOverWidget.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace sandbox {

bool IsPointerOverWidget() {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events != nullptr &&
           !events->RaycastAll(engine::Input::primaryPointerPosition()).empty();
}

} // namespace sandbox
