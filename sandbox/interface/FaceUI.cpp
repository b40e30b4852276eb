#include "sandbox/interface/FaceUI.h"

#include <stdexcept>

namespace sandbox {

const engine::TypeInfo& FaceUI::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<FaceUI, Behaviour>("FaceUI", [](engine::TypeBuilder<FaceUI>& t) {
            t.Field("TransformObject", &FaceUI::TransformObject).Field("_zeroY", &FaceUI::_zeroY);
        });
    return type;
}

void FaceUI::OnEnable() {
    _mainCamera = engine::Camera::main();
    _transformCamera = _mainCamera ? &_mainCamera->transform() : nullptr;
    _transform = &transform();
}

void FaceUI::FixedUpdate() {
    if (!_transformCamera) {
        throw std::logic_error("FaceUI on \"" + name() + "\" found no main camera when enabled");
    }
    const engine::Vector3 own = _transform->position();
    _transform->LookAt(own * 2.0f - _transformCamera->position());
    if (!_zeroY) {
        return;
    }
    if (!TransformObject) {
        throw std::logic_error("FaceUI on \"" + name() + "\" follows no TransformObject");
    }
    const engine::Vector3 euler = _transform->eulerAngles();
    _transform->SetEulerAngles({euler.x, euler.y, 0.0f});
    _transform->SetPosition(TransformObject->position() + kFollowOffset);
}

} // namespace sandbox
