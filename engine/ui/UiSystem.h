#pragma once
// The interface's part of the frame: pointer events to widgets and presses on
// colliders (frame step 3), layout of the canvases where something changed
// after LateUpdate (step 4), and drawing the canvases and then the
// immediate-mode GUI into the renderer's overlay (step 5, before the renderer
// draws it). Only live canvases are visited: they list themselves while
// active and enabled. Created by the first canvas, event system or GUI
// drawer; get it yourself for collider presses without them.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

class Overlay2D;
class Scene;
class SceneObject;
class World;

class UiSystem final : public WorldSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}
    int order() const override { return 900; }

    static UiSystem& Current();

    // Draws every canvas, then the GUI pass, into `overlay`.
    void Draw(Overlay2D& overlay);
    // The object whose collider the primary pointer pressed, until release.
    SceneObject* pressedObject() const { return pressed_.get(); }

    void PointerEvents(World& world) override;
    void AfterLateUpdate(World& world) override;
    void Render(World& world) override;

private:
    void ProcessColliderPresses(World& world);
    void RunGuiPass(Overlay2D& overlay);

    World& world_;
    Ref<SceneObject> pressed_;
};

} // namespace engine
