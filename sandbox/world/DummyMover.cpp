/*
 * Looks up the main camera once, in Awake; a later change of main camera is not followed.
 */
#include "sandbox/world/DummyMover.h"

namespace sandbox {

const engine::TypeInfo& DummyMover::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<DummyMover, Component>("DummyMover");
    return type;
}

void DummyMover::Awake() {
    mainCamera = engine::Camera::main();
}

} // namespace sandbox
