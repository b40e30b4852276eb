#pragma once
// A view of the scene. Looks along its transform's +z (left-handed world) with
// +y up. Screen points are pixels from the bottom-left of the screen (or of
// the target texture) with z the view depth in metres along the camera's
// forward axis; viewport points are the same in [0, 1] over the camera's rect.
// The conversions need no graphics context and are computed in closed form
// (not through the projection matrix) so that they are exact.

#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/LiveList.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)
public:
    float fieldOfView = 60.0f; // vertical, degrees (perspective)
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height, metres (orthographic)
    float nearClipPlane = 0.3f;    // metres
    float farClipPlane = 1000.0f;  // metres
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor; // Skybox clears to a gradient
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = -1;              // bit per layer; -1 draws every layer
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f}; // viewport, fractions of the target
    Ref<RenderTexture> targetTexture;  // empty: the screen
    float depth = 0.0f;                // cameras draw in ascending depth

    // The first enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();
    // Enabled cameras of the current world, in order of enabling.
    static std::vector<Camera*> allCameras();

    // Size of what the camera draws into: the target texture, else the screen.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const; // rect in pixels of the target
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const; // pixelWidth / pixelHeight

    // World to view space in OpenGL's convention (looking down -z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    bool DrawsLayer(int layer) const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Rays start on the near plane; orthographic rays all run along forward.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at depth 1 (perspective) or at any depth (orthographic).
    Vector2 HalfExtents() const;

    LiveSlot<Camera> liveSlot_; // place in allCameras()
};

} // namespace engine

template <> struct engine::EnumMembers<engine::CameraClearFlags> {
    static constexpr EnumMember<engine::CameraClearFlags> list[] = {
        {"Skybox", engine::CameraClearFlags::Skybox},
        {"SolidColor", engine::CameraClearFlags::SolidColor},
        {"Depth", engine::CameraClearFlags::Depth},
        {"Nothing", engine::CameraClearFlags::Nothing}};
};
