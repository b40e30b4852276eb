#pragma once
// The root of an interface tree. An overlay canvas covers the screen: its
// rectangle is the screen divided by the scale factor, and its world space is
// screen pixels (x right, y up, from the bottom-left). A world-space canvas is
// placed by its Transform like any object (one canvas unit = one metre times
// its scale) and is seen and hit through a camera. Canvases below a canvas draw
// inline in hierarchy order unless they override the sorting.

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/scene/Component.h"
#include "engine/scene/LiveList.h"

namespace engine {

class Camera;
class RectTransform;

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas, Component)
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;         // higher draws later (in front) among root canvases
    bool overrideSorting = false; // a nested canvas sorted on its own
    Ref<Camera> worldCamera;      // world space: the camera that sees it (main when empty)

    bool isRootCanvas() const;
    // The top canvas of this tree (itself when it is a root).
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // Screen pixels per canvas unit: the CanvasScaler's on the root canvas, else 1.
    float scaleFactor();
    RectTransform& rectTransform();
    // The camera hit tests go through (nullptr for overlays).
    Camera* eventCamera() const;

    // Overlay roots: sizes and places the rectangle to cover the screen.
    void FitRootToScreen();
    // Pixels from the bottom-left of a world point of this canvas.
    Vector2 WorldToScreenPoint(const Vector3& world);
    // The world ray under a screen point (overlays: straight into the screen).
    Ray ScreenPointToRay(const Vector2& screen);

    // Every active and enabled canvas of `scene`, in order of enabling.
    static const std::vector<Canvas*>& live(const Scene& scene);

    // Makes sure the world lays out, draws and hit-tests the interface.
    void Awake() override;
    // Joins live() and has its rectangle laid out again.
    void OnEnable() override;
    void OnDisable() override;

private:
    LiveSlot<Canvas> liveSlot_; // place in live()
};

} // namespace engine

template <> struct engine::EnumMembers<engine::Canvas::RenderMode> {
    static constexpr EnumMember<engine::Canvas::RenderMode> list[] = {
        {"ScreenSpaceOverlay", engine::Canvas::RenderMode::ScreenSpaceOverlay},
        {"WorldSpace", engine::Canvas::RenderMode::WorldSpace}};
};
