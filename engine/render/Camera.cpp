/*
 * Converts points and rays between world, viewport and screen space, and supplies the matrices for
 * drawing. pixelRect() scales the normalized rect to the target's pixels, aspect() comes from
 * that, and HalfExtents() from the aspect, so conversions follow a change of target size without
 * any cached state. The screen conversions are the viewport ones with a pixel step added. Enabled
 * cameras sit in their scene's live list, which allCameras() copies and main() searches.
 */
#include "engine/render/Camera.h"

#include "engine/input/ScreenState.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& Camera::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Camera, Component>("Camera", [](TypeBuilder<Camera>& t) {
            t.Field("fieldOfView", &Camera::fieldOfView)
                .Field("orthographic", &Camera::orthographic)
                .Field("orthographicSize", &Camera::orthographicSize)
                .Field("nearClipPlane", &Camera::nearClipPlane)
                .Field("farClipPlane", &Camera::farClipPlane)
                .Field("clearFlags", &Camera::clearFlags)
                .Field("backgroundColor", &Camera::backgroundColor)
                .Field("cullingMask", &Camera::cullingMask)
                .Field("rect", &Camera::rect)
                .Field("targetTexture", &Camera::targetTexture)
                .Field("depth", &Camera::depth);
        });
    return type;
}

// Returns a copy, so a caller may enable or disable cameras while looping over it. Without a
// current world it is empty, and main() then returns null.
std::vector<Camera*> Camera::allCameras() {
    World* world = World::CurrentOrNull();
    return world ? world->scene().live<Camera>().items() : std::vector<Camera*>{};
}

Camera* Camera::main() {
    const auto cameras = allCameras();
    for (Camera* camera : cameras) {
        if (camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return cameras.empty() ? nullptr : cameras.front();
}

// With neither a texture nor a ScreenState, this and targetHeight() fall back to 1280 x 720, so
// the conversions still have a size to work with.
int Camera::targetWidth() const {
    if (targetTexture) {
        return targetTexture->width();
    }
    const ScreenState* screen = ScreenState::Current();
    return screen ? screen->width : 1280;
}

int Camera::targetHeight() const {
    if (targetTexture) {
        return targetTexture->height();
    }
    const ScreenState* screen = ScreenState::Current();
    return screen ? screen->height : 720;
}

// Clamps the edges rather than the width and height, so a rect that overhangs the target is cut
// off: x from 0.5 to 1.5 on a 1280-pixel target becomes pixels 640 to 1280.
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetWidth());
    const float h = static_cast<float>(targetHeight());
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    const float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}
int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

// Uses the unrounded pixel sizes; a rect with no height gives 1 instead of dividing by zero.
float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

// The scale passed is one, so scaling the camera's object does not distort the view. The z flip is
// applied after the inverse: a point 5 m ahead is at z = 5 in camera space and ends at z = -5.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Matrix4x4 cameraToWorld =
        Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        const Vector2 half = HalfExtents();
        return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// The mask becomes unsigned before the shift, so -1 is simply 32 set bits. A mask of 5 draws
// layers 0 and 2; the & 31 keeps the shift in range, so layer 32 tests bit 0.
bool Camera::DrawsLayer(int layer) const {
    return (static_cast<unsigned>(cullingMask) >> static_cast<unsigned>(layer & 31)) & 1u;
}

// A 60 degree field of view gives a half height of tan(30 degrees), about 0.577, and at 16:9 a
// half width of about 1.026. Perspective callers multiply these by the depth.
Vector2 Camera::HalfExtents() const {
    const float halfHeight =
        orthographic ? orthographicSize : Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    // Camera space: x right, y up, z forward (the view depth).
    const Vector3 local =
        Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    const Vector2 half = HalfExtents();
    // A perspective view widens with depth. With a 90 degree field of view, a point 2 up and 4
    // ahead lands at y = 0.5 + 0.5 * 2 / (1 * 4) = 0.75. Behind the camera local.z is negative and
    // x and y come out mirrored, so test z before using them.
    const float scale = orthographic ? 1.0f : local.z;
    return {0.5f + 0.5f * local.x / (half.x * scale), 0.5f + 0.5f * local.y / (half.y * scale),
            local.z};
}

// Inverse of WorldToViewportPoint, so viewport.z must hold the depth. In perspective a depth of 0
// gives the camera's position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector2 half = HalfExtents();
    const float scale = orthographic ? 1.0f : viewport.z;
    const Vector3 local((viewport.x * 2.0f - 1.0f) * half.x * scale,
                        (viewport.y * 2.0f - 1.0f) * half.y * scale, viewport.z);
    return transform().position() + transform().rotation() * local;
}

// Needs a pixelRect() with some area, as both sides divide by it. For a viewport over pixels 640
// to 1280, screen x 960 gives 0.5.
Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect pixels = pixelRect();
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height,
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// viewport.z is ignored, since the origin is placed at nearClipPlane. The perspective direction is
// the point at depth 1, where HalfExtents() applies unscaled, rotated into the world.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) {
        return Ray(origin, transform().forward());
    }
    const Vector2 half = HalfExtents();
    const Vector3 local((viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y,
                        1.0f);
    return Ray(origin, transform().rotation() * local);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// The slot remembers the membership, so OnDisable() can leave without looking up the scene.
void Camera::OnEnable() {
    scene().live<Camera>().Join(*this, liveSlot_);
}

void Camera::OnDisable() {
    liveSlot_.Leave();
}

} // namespace engine
