#pragma once
// Conversions between screen points and interface rectangles.

#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point of `rect`'s plane under `screenPoint` (pixels from the
    // bottom-left), in `rect`'s local space. With a null camera the canvas is
    // an overlay (its world space is screen pixels); otherwise the camera's
    // ray is intersected with the rectangle's plane. False when the ray
    // misses the plane.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // The same with an explicit world ray (camera-free, for tests and tools).
    static bool RayToLocalPointInRectangle(RectTransform& rect, const Ray& ray,
                                           Vector2& localPoint);
    // True when `screenPoint` lies inside `rect` (local rectangle test).
    static bool RectangleContainsScreenPoint(RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera);
};

} // namespace engine
