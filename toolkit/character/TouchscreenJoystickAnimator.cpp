/*
 * Draws a floating joystick from its controller's state. Start records the configured colours and
 * looks up the parent rectangle and canvas; Update then shows or hides both graphics and, while
 * the joystick is active, places the ring and offsets the knob from it.
 */
#include "toolkit/character/TouchscreenJoystickAnimator.h"

#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "toolkit/character/TouchscreenGraphics.h"

namespace toolkit {

const engine::TypeInfo& TouchscreenJoystickAnimator::StaticType() {
    using C = TouchscreenJoystickAnimator;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "TouchscreenJoystickAnimator", [](engine::TypeBuilder<C>& t) {
            t.Field("Base", &C::Base)
                .Field("Button", &C::Button)
                .Field("Controller", &C::Controller)
                .Property("baseColor", &C::baseColor)
                .Property("buttonColor", &C::buttonColor)
                .Property("joystickRect", &C::joystickRect)
                .Property("canvas", &C::canvas);
        });
    return type;
}

void TouchscreenJoystickAnimator::Start() {
    if (!Base || !Button || !Controller) {
        engine::Log::Error("TouchscreenJoystickAnimator on \"" + name() +
                           "\" needs Base, Button and Controller; it draws nothing");
        return;
    }
    // The colours have to be captured before the first Update, which overwrites them with
    // transparent black while the joystick is idle.
    baseColor_ = Base->color;
    buttonColor_ = Button->color;
    joystickRect_ = TouchscreenGraphics::ParentRect(*Base);
    canvas_ = GetComponentInParent<engine::Canvas>();
}

void TouchscreenJoystickAnimator::Update() {
    if (!Base || !Button || !Controller) {
        return;
    }
    const bool active = Controller->IsActive();
    TouchscreenGraphics::Show(*Base, active, baseColor_);
    TouchscreenGraphics::Show(*Button, active, buttonColor_);
    // An idle joystick keeps its last positions, which cannot be seen because both graphics are
    // already transparent.
    if (!active) {
        return;
    }
    engine::RectTransform& ring = Base->rectTransform();
    // Without a parent rectangle the ring stays where it is, but the knob still follows the
    // direction.
    if (joystickRect_) {
        TouchscreenGraphics::PlaceAt(ring, *joystickRect_, canvas_.get(),
                                     Controller->StartPosition());
    }
    // The offset scales with the ring's current width: a direction of (0.5, 0) on a ring 200 wide
    // puts the knob at (100, 0).
    Button->rectTransform().anchoredPosition =
        Controller->VirtualInput->Direction * ring.rect().width;
}

} // namespace toolkit
