/*
 * Maps screen points and world rays onto a rectangle's plane. The three functions build on each
 * other: the containment test uses the screen conversion, which makes a ray and passes it to
 * RayToLocalPointInRectangle. That last step synchronises the layout, so these queries may write
 * local positions.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPlatform.h"

namespace engine {

bool RectTransformUtility::RayToLocalPointInRectangle(RectTransform& rect, const Ray& ray,
                                                      Vector2& localPoint) {
    rect.SyncLayoutUpward();
    const Transform& t = rect.transform();
    const Vector3 normal = t.rotation() * Vector3::forward();
    const float facing = Vector3::Dot(ray.direction, normal);
    // A ray nearly parallel to the plane has no usable crossing, and dividing by this value would
    // blow up.
    if (std::abs(facing) < 1e-6f) {
        return false;
    }
    const float distance = Vector3::Dot(t.position() - ray.origin, normal) / facing;
    // The plane lies behind the ray's origin; localPoint is left untouched.
    if (distance < 0.0f) {
        return false;
    }
    const Vector3 local = t.InverseTransformPoint(ray.GetPoint(distance));
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera,
                                                              Vector2& localPoint) {
    // On an overlay the ray starts far in front and runs along z, so a plane at z 0 is met at
    // distance 100000 with x and y unchanged.
    const Ray ray = camera ? ui_platform::ScreenRay(*camera, screenPoint)
                           : Ray(Vector3(screenPoint.x, screenPoint.y, -1e5f), Vector3::forward());
    return RayToLocalPointInRectangle(rect, ray, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect,
                                                        const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

} // namespace engine
