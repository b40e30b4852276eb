#pragma once
// Drives the render demo: orbits the camera with mouse drags, one-finger
// drags, arrow keys or the left stick; zooms with the wheel, a two-finger
// pinch or the triggers; a right click, a double tap, E or the gamepad's east
// button sets off sparks on the floor under the pointer; Space pauses the
// animation, the gamepad's south button rumbles and recolours the cube, L
// locks the cursor, Escape quits.
// Draws a small overlay of what the input model reports.

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Transform.h"

namespace demo {

class DemoController : public engine::Component {
    ENGINE_COMPONENT(DemoController, engine::Component)
public:
    engine::Ref<engine::Transform> camera;
    engine::Ref<engine::Transform> bendingBone;
    engine::Ref<engine::Transform> spinner;
    engine::Ref<engine::LineRenderer> wave;
    engine::Ref<engine::Material> cubeMaterial;
    engine::Ref<engine::ParticleSystem> sparks;
    float yaw = 20.0f;      // degrees about +y
    float pitch = 25.0f;    // degrees above the horizon
    float distance = 11.0f; // metres from the focus
    bool animating = true;

    void Update() override;

private:
    void Orbit();
    void Animate();
    void Explode(engine::Vector2 pixel);
    void DrawOverlay() const;

    float clock_ = 0.0f;
    float pinchDistance_ = 0.0f;
    int colourIndex_ = 0;
};

} // namespace demo
