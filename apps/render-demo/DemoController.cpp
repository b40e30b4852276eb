/*
 * Turns input into camera movement, spark bursts and animation, once per frame from Update. The
 * camera moves first, so a burst set off in the same frame is aimed with the new view. The
 * animated pose is computed from a clock that advances only while the animation is on, and the
 * overlay is drawn last. The scene references are checked before use, so an unset one just
 * switches off its feature.
 */
#include "apps/render-demo/DemoController.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace demo {

using namespace engine;

namespace {
// Where keyboard and gamepad explosions go off.
Vector2 ScreenCentre() {
    // Halves are taken as floats, so an odd size keeps its half pixel: 961 x 540 gives (480.5,
    // 270).
    const ScreenState& screen = World::Current().screen();
    return {static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f};
}
} // namespace

const TypeInfo& DemoController::StaticType() {
    static const TypeInfo& type = DefineComponent<DemoController, Component>("DemoController");
    return type;
}

void DemoController::Update() {
    Orbit();
    if (Input::GetKeyDown(KeyCode::Space)) {
        animating = !animating;
    }
    if (Input::GetKeyDown(KeyCode::L)) {
        const bool locked = Input::cursorLockState() == CursorLockMode::Locked;
        Input::SetCursorLockState(locked ? CursorLockMode::None : CursorLockMode::Locked);
        // Uses the state from before the switch: a cursor that was locked is released and shown,
        // one that was free is locked and hidden.
        Input::SetCursorVisible(locked);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        World::Current().screen().quitRequested = true;
    }
    for (int pad : Input::connectedGamepads()) {
        if (Input::GetGamepadButtonDown(pad, GamepadButton::South) && cubeMaterial) {
            static const Color colours[] = {Color(0.9f, 0.2f, 0.15f), Color(0.2f, 0.5f, 0.95f),
                                            Color(0.95f, 0.8f, 0.1f)};
            // Steps before use and wraps at 3. The index starts at 0, so the presses give blue,
            // yellow, red, then blue again.
            colourIndex_ = (colourIndex_ + 1) % 3;
            cubeMaterial->color = colours[colourIndex_];
            // Without a current SDL input there is no device to shake, and the press only changes
            // the colour.
            if (SdlInput* sdl = SdlInput::Current()) {
                sdl->Rumble(pad, 0.6f, 0.9f, 0.25f);
            }
        }
    }
    // The count is tested first, so touch 0 is read only when it exists. Requiring the Began phase
    // fires once per tap rather than for as long as the finger stays down.
    const bool doubleTap = Input::touchCount() > 0 &&
                           Input::GetTouch(0).phase == TouchPhase::Began &&
                           Input::GetTouch(0).tapCount >= 2;
    if (doubleTap) {
        Explode(Input::GetTouch(0).position);
    } else if (Input::GetMouseButtonDown(1) || Input::GetKeyDown(KeyCode::E)) {
        // E takes precedence when both are pressed in one frame, so only one burst goes off, at
        // the centre.
        Explode(Input::GetKeyDown(KeyCode::E) ? ScreenCentre() : Input::mousePosition().xy());
    }
    for (int pad : Input::connectedGamepads()) {
        if (Input::GetGamepadButtonDown(pad, GamepadButton::East)) {
            Explode(ScreenCentre());
        }
    }
    if (animating) {
        clock_ += Time::deltaTime();
    }
    // Runs while paused too; with the clock standing still it sets the same pose again.
    Animate();
    DrawOverlay();
}

// Sums the turn in degrees and the zoom in metres over the input devices, then applies both once,
// so the limits hold whatever the mix of devices.
void DemoController::Orbit() {
    Vector2 turn;
    if (Input::touchCount() == 1) {
        turn = Input::GetTouch(0).deltaPosition * 0.3f;
    } else if (Input::touchCount() == 0 && Input::GetMouseButton(0)) {
        turn = Input::mouseDelta() * 0.3f;
    }
    // Replaces a drag's turn instead of adding to it, so holding the button with a locked cursor
    // does not turn twice.
    if (Input::cursorLockState() == CursorLockMode::Locked) {
        turn = Vector2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")) * 3.0f;
    }
    const float keys = 90.0f * Time::deltaTime();
    // Subtracting the two key states gives -1, 0 or 1, so opposite keys cancel. Scaling by the
    // frame time keeps the speed at 90 degrees per second at any frame rate.
    turn.x += (Input::GetKey(KeyCode::RightArrow) - Input::GetKey(KeyCode::LeftArrow)) * keys;
    turn.y += (Input::GetKey(KeyCode::UpArrow) - Input::GetKey(KeyCode::DownArrow)) * keys;
    float zoom = -Input::mouseScrollDelta().y * 0.8f;
    if (Input::touchCount() == 2) {
        const float spread =
            Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
        // Zero means no pinch is under way: the first frame with two fingers only records their
        // spread, which avoids a jump. Later, a spread growing from 200 to 250 pixels adds -50 *
        // 0.02 = -1, one metre closer.
        if (pinchDistance_ > 0.0f) {
            zoom += (pinchDistance_ - spread) * 0.02f;
        }
        pinchDistance_ = spread;
    } else {
        pinchDistance_ = 0.0f;
    }
    for (int pad : Input::connectedGamepads()) {
        turn.x += Input::GetGamepadAxis(pad, GamepadAxis::LeftX) * keys;
        turn.y += Input::GetGamepadAxis(pad, GamepadAxis::LeftY) * keys;
        zoom += (Input::GetGamepadAxis(pad, GamepadAxis::RightTrigger) -
                 Input::GetGamepadAxis(pad, GamepadAxis::LeftTrigger)) *
                8.0f * Time::deltaTime();
    }
    yaw += turn.x;
    // The limits keep the camera above the focus and short of looking straight down.
    pitch = Mathf::Clamp(pitch - turn.y, 5.0f, 85.0f);
    distance = Mathf::Clamp(distance + zoom, 3.0f, 40.0f);
    if (camera) {
        const Quaternion rotation = Quaternion::Euler(pitch, yaw, 0);
        const Vector3 focus(0, 1, 0);
        // Backs away from the focus along the view direction, so the focus stays in the middle of
        // the view. With pitch 25 and distance 11 the camera is about 1 + 11 * sin 25° = 5.65 m
        // up.
        camera->SetPositionAndRotation(focus - rotation * Vector3::forward() * distance, rotation);
    }
}

void DemoController::Explode(Vector2 pixel) {
    const Camera* view = Camera::main();
    if (!view || !sparks) {
        return;
    }
    // The floor point under the pixel: where the pointer's ray meets y = 0.
    const Ray ray = view->ScreenPointToRay(pixel);
    // A level or rising ray does not meet the floor ahead of the camera, and the test also keeps
    // the division below away from zero.
    if (ray.direction.y >= -1e-4f) {
        return;
    }
    // Solves origin.y + along * direction.y = 0: from 5 m up with direction.y = -0.5, along is 10.
    const float along = -ray.origin.y / ray.direction.y;
    sparks->transform().SetPosition(ray.GetPoint(along) + Vector3(0, 0.3f, 0));
    sparks->Emit(80);
}

// Each pose is a function of the clock alone, not of the previous pose, so errors do not build up.
void DemoController::Animate() {
    if (bendingBone) {
        bendingBone->SetLocalEulerAngles({0, 0, 60.0f * std::sin(clock_ * 1.5f)});
    }
    if (spinner) {
        spinner->SetLocalEulerAngles({0, clock_ * 40.0f, 0});
    }
    if (wave) {
        std::vector<Vector3> points;
        // Inclusive, so 41 points run from x = -4 to x = 4 in steps of 0.2.
        for (int i = 0; i <= 40; ++i) {
            const float x = -4.0f + static_cast<float>(i) * 0.2f;
            points.push_back({x, 0.4f + 0.25f * std::sin(x * 2.0f + clock_ * 3.0f), 3.5f});
        }
        wave->SetPositions(points);
    }
}

void DemoController::DrawOverlay() const {
    Overlay2D& overlay = World::Current().GetOrAddSystem<RenderSystem>().overlay();
    const auto box = [&](Vector2 centre, float half, Color colour) {
        const OverlayVertex corners[4] = {{centre + Vector2(-half, -half), {0, 0}, colour},
                                          {centre + Vector2(half, -half), {1, 0}, colour},
                                          {centre + Vector2(half, half), {1, 1}, colour},
                                          {centre + Vector2(-half, half), {0, 1}, colour}};
        // No texture is passed, so the corner colours alone make the box.
        overlay.AddQuad(corners, nullptr);
    };
    // A panel in the corner with one lamp per input source.
    const float h = static_cast<float>(World::Current().screen().height);
    // The half size of 30 spans x = 40 to 100, which holds the lamps at 55, 70 and 85. A lamp is
    // faint while its input is idle.
    box({70, h - 40}, 30, Color(0, 0, 0, 0.45f));
    box({55, h - 40}, 6, Input::GetMouseButton(0) ? Color::white() : Color(1, 1, 1, 0.25f));
    box({70, h - 40}, 6, Input::touchCount() > 0 ? Color::cyan() : Color(0, 1, 1, 0.25f));
    box({85, h - 40}, 6, Input::anyKey() ? Color::yellow() : Color(1, 1, 0, 0.25f));
    box({70, h - 58}, 6,
        Input::connectedGamepads().empty() ? Color(1, 0, 1, 0.25f) : Color::magenta());
    box(Input::mousePosition().xy(), 4, Color(1, 1, 1, 0.8f));
    for (const Touch& touch : Input::touches()) {
        box(touch.position, 14, Color(0, 1, 1, 0.5f));
    }
}

} // namespace demo
