#pragma once
// What the interface needs from the window and the renderer, in one place:
// the screen size and the cameras that world-space canvases are seen through.

#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Camera;

namespace ui_platform {
// Pixels of the current world's screen.
Vector2 ScreenSize();
// The main camera, or nullptr.
Camera* MainCamera();
// Pixels from the bottom-left of a world point seen by `camera`.
Vector2 WorldToScreen(const Camera& camera, const Vector3& world);
// The camera's world ray under a screen point.
Ray ScreenRay(const Camera& camera, const Vector2& screen);
} // namespace ui_platform

} // namespace engine
