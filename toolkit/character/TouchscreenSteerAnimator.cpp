/*
 * Draws the wheel for a steer controller by polling it each frame. Start must run before Update,
 * because it saves the wheel's colour before Show is first handed the graphic, and looks up the
 * parent rectangle and canvas that placement uses. Update then takes visibility, start position
 * and axis from the controller and stores none of them.
 */
#include "toolkit/character/TouchscreenSteerAnimator.h"

#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "toolkit/character/TouchscreenGraphics.h"

namespace toolkit {

const engine::TypeInfo& TouchscreenSteerAnimator::StaticType() {
    using C = TouchscreenSteerAnimator;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "TouchscreenSteerAnimator", [](engine::TypeBuilder<C>& t) {
            t.Field("Steer", &C::Steer)
                .Field("SteerAngle", &C::SteerAngle)
                .Field("Controller", &C::Controller)
                .Property("steerColor", &C::steerColor)
                .Property("canvas", &C::canvas)
                .Property("steerRect", &C::steerRect);
        });
    return type;
}

void TouchscreenSteerAnimator::Start() {
    if (!Steer || !Controller) {
        engine::Log::Error("TouchscreenSteerAnimator on \"" + name() +
                           "\" needs Steer and Controller; it draws nothing");
        return;
    }
    steerColor_ = Steer->color;
    canvas_ = GetComponentInParent<engine::Canvas>();
    steerRect_ = TouchscreenGraphics::ParentRect(*Steer);
}

void TouchscreenSteerAnimator::Update() {
    if (!Steer || !Controller) {
        return;
    }
    const bool active = Controller->IsActive();
    TouchscreenGraphics::Show(*Steer, active, steerColor_);
    if (!active) {
        return;
    }
    engine::RectTransform& wheel = Steer->rectTransform();
    // Without a parent rectangle the wheel keeps its place but still turns.
    if (steerRect_) {
        TouchscreenGraphics::PlaceAt(wheel, *steerRect_, canvas_.get(),
                                     Controller->StartPosition());
    }
    // Only z is replaced, so a tilt set about x or y stays. With SteerAngle 45 an axis of -0.5
    // gives -22.5 degrees.
    const engine::Vector3 euler = wheel.transform().localEulerAngles();
    wheel.transform().SetLocalEulerAngles(
        {euler.x, euler.y, Controller->VirtualInput->Axis * SteerAngle});
}

} // namespace toolkit
