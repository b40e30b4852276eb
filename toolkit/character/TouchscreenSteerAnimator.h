#pragma once
// Draws a steering strip from its controller's state each frame: while the strip is active the
// wheel sits where the finger went down, turned about z by the axis times SteerAngle; otherwise
// it is transparent. The colour configured on the wheel at first run is the one shown.

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "toolkit/character/TouchscreenSteerController.h"

namespace toolkit {

class TouchscreenSteerAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(TouchscreenSteerAnimator, engine::Behaviour)
public:
    engine::Ref<engine::Graphic> Steer; // the wheel; its parent's rectangle is where it is placed
    float SteerAngle = 45.0f;           // degrees of turn at full axis
    engine::Ref<TouchscreenSteerController> Controller;

    engine::Color steerColor() const { return steerColor_; }
    engine::Ref<engine::Canvas> canvas() const { return canvas_; }
    engine::Ref<engine::RectTransform> steerRect() const { return steerRect_; }

    // Captures the colour and finds the wheel's parent rectangle and the canvas above.
    void Start() override;
    void Update() override;

private:
    engine::Color steerColor_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::RectTransform> steerRect_;
};

} // namespace toolkit
