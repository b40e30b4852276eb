/*
 * Copies the child's world position to this object at every physics step, leaving rotation and
 * scale alone. OnEnable must have taken the own transform first.
 */
#include "sandbox/world/ObjectParentPosition.h"

#include <stdexcept>

namespace sandbox {

const engine::TypeInfo& ObjectParentPosition::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectParentPosition, Behaviour>(
        "ObjectParentPosition", [](engine::TypeBuilder<ObjectParentPosition>& t) {
            t.Field("TransformChild", &ObjectParentPosition::TransformChild);
        });
    return type;
}

void ObjectParentPosition::OnEnable() {
    _transform = &transform();
}

void ObjectParentPosition::FixedUpdate() {
    // An own transform not yet taken skips the step quietly, whereas a missing child is a setup
    // error and throws.
    if (!_transform) {
        return;
    }
    if (!TransformChild) {
        throw std::logic_error("ObjectParentPosition on \"" + name() + "\" has no TransformChild");
    }
    _transform->SetPosition(TransformChild->position());
}

} // namespace sandbox
