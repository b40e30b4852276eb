/*
 * Forwards the interface's screen and camera queries to ScreenState and Camera, converting between
 * their 3D screen points and the interface's 2D ones.
 */
#include "engine/ui/UiPlatform.h"

#include "engine/input/ScreenState.h"
#include "engine/render/Camera.h"

namespace engine::ui_platform {

Vector2 ScreenSize() {
    const ScreenState* screen = ScreenState::Current();
    // Callers still get a non-zero size when there is no current screen state.
    return screen ? Vector2(static_cast<float>(screen->width), static_cast<float>(screen->height))
                  : Vector2(1280.0f, 720.0f);
}

Camera* MainCamera() {
    return Camera::main();
}

Vector2 WorldToScreen(const Camera& camera, const Vector3& world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Ray ScreenRay(const Camera& camera, const Vector2& screen) {
    return camera.ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
}

} // namespace engine::ui_platform
