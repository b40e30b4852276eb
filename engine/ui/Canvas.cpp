/*
 * Ties an interface tree to the screen or to a camera. Queries climb the transform parents to the
 * top canvas, whose render mode, scaler and camera also decide for the canvases nested below it.
 * Awake secures a RectTransform and the world's UiSystem, while enabling and disabling join and
 * leave the scene's live list. The layout pass takes its canvases from that list and calls
 * FitRootToScreen on them before it looks for changed rectangles.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiPlatform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// The nearest canvas strictly above `canvas`, active or not.
const Canvas* CanvasAbove(const Canvas& canvas) {
    // Starts at the parent so that a canvas never finds itself. Disabled canvases count too, so
    // switching the top one off does not turn those below it into roots.
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        if (const auto* above = FindUiComponent<Canvas>(t->sceneObject())) {
            return above;
        }
    }
    return nullptr;
}
} // namespace

const TypeInfo& Canvas::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Canvas, Component>("Canvas", [](TypeBuilder<Canvas>& t) {
            t.Field("renderMode", &Canvas::renderMode)
                .Field("sortingOrder", &Canvas::sortingOrder)
                .Field("overrideSorting", &Canvas::overrideSorting)
                .Field("worldCamera", &Canvas::worldCamera);
        });
    return type;
}

bool Canvas::isRootCanvas() const {
    return !CanvasAbove(*this);
}

Canvas& Canvas::rootCanvas() {
    return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas());
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Canvas* above = CanvasAbove(*this); above; above = CanvasAbove(*above)) {
        root = above;
    }
    return *root;
}

float Canvas::scaleFactor() {
    Canvas& root = rootCanvas();
    // A world-space canvas gets its size in the world from its Transform, so a CanvasScaler has no
    // say here.
    if (root.renderMode == RenderMode::WorldSpace) {
        return 1.0f;
    }
    const CanvasScaler* scaler = FindUiComponent<CanvasScaler>(root.sceneObject());
    return scaler ? scaler->ComputeScaleFactor(ui_platform::ScreenSize()) : 1.0f;
}

RectTransform& Canvas::rectTransform() {
    auto* rect = FindUiComponent<RectTransform>(sceneObject());
    return rect ? *rect : sceneObject().AddComponent<RectTransform>();
}

Camera* Canvas::eventCamera() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode != RenderMode::WorldSpace) {
        return nullptr;
    }
    return root.worldCamera ? root.worldCamera.get() : ui_platform::MainCamera();
}

void Canvas::FitRootToScreen() {
    // Nested and world-space canvases keep the rectangle they were given, which lets the layout
    // pass call this on each unit without checking first.
    if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) {
        return;
    }
    const Vector2 screen = ui_platform::ScreenSize();
    const float scale = scaleFactor();
    RectTransform& rect = rectTransform();
    rect.anchorMin = Vector2::zero();
    rect.anchorMax = Vector2::zero();
    rect.pivot = Vector2(0.5f, 0.5f);
    rect.anchoredPosition = screen * 0.5f;
    // Size times scale gives back the screen: at 1920x1080 and scale 2 the rectangle is 960x540
    // units, centred on pixel (960, 540).
    rect.sizeDelta = screen / scale;
    // Written only on change: a moved transform tells physics to follow it.
    const Vector3 position(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    const Vector3 scaled(scale, scale, scale);
    Transform& t = transform();
    if (t.position() != position) {
        t.SetPosition(position);
    }
    if (t.rotation() != Quaternion::identity()) {
        t.SetRotation(Quaternion::identity());
    }
    if (t.localScale() != scaled) {
        t.SetLocalScale(scaled);
    }
}

Vector2 Canvas::WorldToScreenPoint(const Vector3& world) {
    const Camera* camera = eventCamera();
    return camera ? ui_platform::WorldToScreen(*camera, world) : Vector2(world.x, world.y);
}

Ray Canvas::ScreenPointToRay(const Vector2& screen) {
    const Camera* camera = eventCamera();
    // An overlay root is placed at z = 0 in pixel space, so the ray starts well in front of it, at
    // z = -1000.
    return camera ? ui_platform::ScreenRay(*camera, screen)
                  : Ray(Vector3(screen.x, screen.y, -1000.0f), Vector3::forward());
}

const std::vector<Canvas*>& Canvas::live(const Scene& scene) {
    return scene.live<Canvas>().items();
}

void Canvas::Awake() {
    // Adds the RectTransform if there is none, before OnEnable and layout use it.
    rectTransform();
    World::Current().GetOrAddSystem<UiSystem>();
}

void Canvas::OnEnable() {
    // Laid out as part of another canvas or not at all while it was off.
    rectTransform().InvalidateLayout();
    scene().live<Canvas>().Join(*this, liveSlot_);
}

void Canvas::OnDisable() {
    liveSlot_.Leave();
}

} // namespace engine
