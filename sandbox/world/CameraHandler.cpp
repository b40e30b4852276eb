/*
 * Turns pointer input into camera movement, once per Update. Touch or mouse handlers work out a
 * new pointer position or a zoom offset, and PanCamera and ZoomCamera apply it within the bounds.
 * Both work on differences from the previous frame, so the handlers must keep `lastPanPosition`
 * and `lastZoomPositions` current whenever a gesture starts or changes its number of fingers; a
 * stale value would make the view jump.
 */
#include "sandbox/world/CameraHandler.h"

#include <stdexcept>

#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace sandbox {

const engine::TypeInfo& CameraHandler::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<CameraHandler, Behaviour>(
        "CameraHandler", [](engine::TypeBuilder<CameraHandler>& t) {
            t.Field("isBlock", &CameraHandler::isBlock)
                .Method("Block", &CameraHandler::Block)
                .Method("UnBlock", &CameraHandler::UnBlock);
        });
    return type;
}

void CameraHandler::Awake() {
    cam = GetComponent<engine::Camera>();
}

engine::Camera& CameraHandler::Cam() const {
    if (!cam) {
        throw std::logic_error("CameraHandler on '" + name() + "' has no Camera on its object");
    }
    return *cam;
}

engine::Vector3 CameraHandler::position() const {
    return transform().position();
}

float CameraHandler::fov() const {
    return cam ? cam->fieldOfView : 0.0f;
}

void CameraHandler::Update() {
    using engine::Input;
    // Runs before the block test, so a press made while blocked is still recorded, and a mouse
    // drag unblocked halfway measures from that press and not from an older one.
    if (Input::GetPrimaryPointerDown()) {
        lastPanPosition = engine::Vector3(Input::primaryPointerPosition());
    }
    if (isBlock) {
        return;
    }
    // No build of ours runs in a web player, so touch support alone decides.
    if (Input::touchSupported()) {
        HandleTouch();
    } else {
        HandleMouse();
    }
}

void CameraHandler::HandleTouch() {
    const int count = engine::Input::touchCount();
    if (count == 1) {
        HandleOneTouch();
        return;
    }
    // Any count other than one lands here, including no fingers at all; a new finger then takes
    // the Began branch, which sets its own start.
    _resumePanOnOneTouch = true;
    if (count == 2) {
        HandleTwoTouches();
    } else {
        wasZoomingLastFrame = false;
    }
}

void CameraHandler::HandleOneTouch() {
    wasZoomingLastFrame = false;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    const engine::Vector3 position(touch.position);
    // Read and cleared together, so only the first one-finger frame after a pinch restarts the
    // pan.
    const bool resuming = _resumePanOnOneTouch;
    _resumePanOnOneTouch = false;
    if (touch.phase == engine::TouchPhase::Began) {
        lastPanPosition = position;
        panFingerId = touch.fingerId;
    } else if (touch.fingerId == panFingerId && resuming) {
        lastPanPosition = position;
    } else if (touch.fingerId == panFingerId && touch.phase == engine::TouchPhase::Moved) {
        PanCamera(position);
    }
}

void CameraHandler::HandleTwoTouches() {
    const std::array<engine::Vector2, 2> positions{engine::Input::GetTouch(0).position,
                                                   engine::Input::GetTouch(1).position};
    if (wasZoomingLastFrame) {
        // Positive when the fingers spread: from 100 to 150 pixels apart gives 50, which at 0.1
        // narrows the view by 5 degrees and so zooms in.
        const float offset = engine::Vector2::Distance(positions[0], positions[1]) -
                             engine::Vector2::Distance(lastZoomPositions[0], lastZoomPositions[1]);
        ZoomCamera(offset, ZoomSpeedTouch);
    } else {
        wasZoomingLastFrame = true;
    }
    lastZoomPositions = positions;
}

void CameraHandler::HandleMouse() {
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) {
        lastPanPosition = Input::mousePosition();
    } else if (Input::GetMouseButton(0)) {
        PanCamera(Input::mousePosition());
    }
    ZoomCamera(Input::GetAxis("Mouse ScrollWheel"), ZoomSpeedMouse);
}

void CameraHandler::PanCamera(engine::Vector3 newPanPosition) {
    // Old minus new, so the camera moves against the drag and the scene follows the finger.
    // Dragging left by a tenth of the screen gives d.x = 0.1 and moves the camera 2 units right.
    const engine::Vector3 d = Cam().ScreenToViewportPoint(lastPanPosition - newPanPosition);
    engine::Transform& t = transform();
    engine::Vector3 moved = t.position() + engine::Vector3(d.x * PanSpeed, d.y * PanSpeed, 0.0f);
    moved.x = engine::Mathf::Clamp(moved.x, BoundsX.x, BoundsX.y);
    moved.y = engine::Mathf::Clamp(moved.y, BoundsY.x, BoundsY.y);
    t.SetPosition(moved);
    // Advances even when the bounds stopped the camera, so that dragging back moves it at once.
    lastPanPosition = newPanPosition;
}

void CameraHandler::ZoomCamera(float offset, float speed) {
    if (offset == 0.0f) {
        return;
    }
    engine::Camera& camera = Cam();
    camera.fieldOfView =
        engine::Mathf::Clamp(camera.fieldOfView - offset * speed, ZoomBounds.x, ZoomBounds.y);
}

} // namespace sandbox
