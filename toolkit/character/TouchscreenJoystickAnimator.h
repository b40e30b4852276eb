#pragma once
// Draws a floating joystick from its controller's state each frame: while the joystick is active
// its ring sits where the finger went down and its knob at the direction times the ring's width;
// otherwise both are transparent. The colours configured on the graphics at first run are the
// ones shown.

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "toolkit/character/TouchscreenJoystickController.h"

namespace toolkit {

class TouchscreenJoystickAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(TouchscreenJoystickAnimator, engine::Behaviour)
public:
    engine::Ref<engine::Graphic> Base;   // the ring; its parent's rectangle is where it is placed
    engine::Ref<engine::Graphic> Button; // the knob, placed relative to the ring
    engine::Ref<TouchscreenJoystickController> Controller;

    engine::Color baseColor() const { return baseColor_; }
    engine::Color buttonColor() const { return buttonColor_; }
    engine::Ref<engine::RectTransform> joystickRect() const { return joystickRect_; }
    engine::Ref<engine::Canvas> canvas() const { return canvas_; }

    // Captures the colours and finds the ring's parent rectangle and the canvas above.
    void Start() override;
    void Update() override;

private:
    engine::Color baseColor_;
    engine::Color buttonColor_;
    engine::Ref<engine::RectTransform> joystickRect_;
    engine::Ref<engine::Canvas> canvas_;
};

} // namespace toolkit
