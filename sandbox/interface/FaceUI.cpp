#include "sandbox/interface/FaceUI.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace sandbox {
namespace {

// The screen rectangle (pixels) round the corners of `rect` as `camera` sees them.
engine::Rect ScreenRect(engine::RectTransform& rect, const engine::Camera& camera) {
    engine::Vector2 low(engine::Mathf::Infinity, engine::Mathf::Infinity);
    engine::Vector2 high(engine::Mathf::NegativeInfinity, engine::Mathf::NegativeInfinity);
    for (const engine::Vector3& corner : rect.GetWorldCorners()) {
        const engine::Vector3 point = camera.WorldToScreenPoint(corner);
        const engine::Vector2 screen(point.x, point.y);
        low = engine::Vector2::Min(low, screen);
        high = engine::Vector2::Max(high, screen);
    }
    return engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

// How far (pixels) the span [low, high] must move to lie inside [0, size]; a
// span wider than the screen keeps its low end on it.
float ShiftInside(float low, float high, float size) {
    if (low < 0.0f) {
        return -low;
    }
    return high > size ? std::max(size - high, -low) : 0.0f;
}

} // namespace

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
    menu_ = GetComponentInParent<UIMenu>();
}

void FaceUI::FixedUpdate() {
    if (menu_ && !menu_->isOpen()) {
        return;
    }
    if (!_transformCamera) {
        throw std::logic_error("FaceUI on \"" + name() + "\" found no main camera when enabled");
    }
    if (_zeroY && !TransformObject) {
        throw std::logic_error("FaceUI on \"" + name() + "\" follows no TransformObject");
    }
    Face();
}

void FaceUI::Face() {
    if (!_transformCamera || (_zeroY && !TransformObject)) {
        return; // the next step reports it
    }
    const engine::Vector3 own = _transform->position();
    _transform->LookAt(own * 2.0f - _transformCamera->position());
    if (!_zeroY) {
        return;
    }
    const engine::Vector3 euler = _transform->eulerAngles();
    _transform->SetEulerAngles({euler.x, euler.y, 0.0f});
    _transform->SetPosition(TransformObject->position() + kFollowOffset);
    KeepOnScreen();
}

void FaceUI::KeepOnScreen() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || !_mainCamera) {
        return;
    }
    // The menu is turned to the camera's old line of sight, so a shift changes
    // its outline a little: a few passes settle it.
    for (int pass = 0; pass < kScreenPasses; ++pass) {
        const engine::Rect onScreen = ScreenRect(*rect, *_mainCamera);
        const float dx = ShiftInside(onScreen.xMin(), onScreen.xMax(),
                                     static_cast<float>(_mainCamera->pixelWidth()));
        const float dy = ShiftInside(onScreen.yMin(), onScreen.yMax(),
                                     static_cast<float>(_mainCamera->pixelHeight()));
        if (dx == 0.0f && dy == 0.0f) {
            return;
        }
        const engine::Vector3 at = _mainCamera->WorldToScreenPoint(_transform->position());
        _transform->SetPosition(_mainCamera->ScreenToWorldPoint({at.x + dx, at.y + dy, at.z}));
    }
}

} // namespace sandbox
