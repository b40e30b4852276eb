#pragma once
// A headless world with an interface: a screen of a chosen size, an overlay
// canvas (optionally scaled from a reference resolution), an event system,
// rectangle builders and touch taps.

#include <string>

#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};
};

class UiTestScene {
public:
    explicit UiTestScene(int width = 1080, int height = 1920) {
        world.screen().width = width;
        world.screen().height = height;
        canvasObject.AddComponent<Canvas>();
        world.scene().CreateObject("EventSystem").AddComponent<EventSystem>();
    }

    Canvas& canvas() { return *canvasObject.GetComponent<Canvas>(); }
    EventSystem& events() { return *EventSystem::current(); }

    // Scales the canvas from a reference resolution, matching width or height.
    CanvasScaler& ScaleWithScreen(Vector2 reference, float match) {
        auto& scaler = canvasObject.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = reference;
        scaler.matchWidthOrHeight = match;
        return scaler;
    }

    SceneObject& Rect(const std::string& name, const RectLayout& layout,
                      SceneObject* parent = nullptr) {
        SceneObject& object =
            world.scene().CreateObject(name, &(parent ? *parent : canvasObject).transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = layout.anchorMin;
        rect.anchorMax = layout.anchorMax;
        rect.pivot = layout.pivot;
        rect.anchoredPosition = layout.position;
        rect.sizeDelta = layout.size;
        return object;
    }
    template <typename T>
    T& Widget(const std::string& name, const RectLayout& layout, SceneObject* parent = nullptr) {
        return Rect(name, layout, parent).AddComponent<T>();
    }

    // A finger down at `pixel` this frame and up the next.
    void Tap(Vector2 pixel, int finger = 0) {
        world.input().InjectTouchDown(finger, pixel);
        world.Frame(kDt);
        world.input().InjectTouchUp(finger);
        world.Frame(kDt);
    }
    void TapCentreOf(SceneObject& object) {
        Tap(object.GetComponent<RectTransform>()->GetScreenRect().center());
    }

    static constexpr float kDt = 1.0f / 60.0f;
    World world;
    SceneObject& canvasObject = world.scene().CreateObject("Canvas");
};

} // namespace engine::test
