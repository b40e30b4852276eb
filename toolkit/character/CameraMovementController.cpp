/*
 * Flies an object by shifting its transform once a frame from avatar inputs that are looked up by
 * name. Start finds the input source, LateUpdate reads it and moves along the axes chosen by
 * Motion, and ToggleMotionType swaps those axes for the following frames. Start has to run first,
 * because LateUpdate throws when no source has been found.
 */
#include "toolkit/character/CameraMovementController.h"

#include <stdexcept>

#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& CameraMovementController::StaticType() {
    using C = CameraMovementController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "CameraMovementController", [](engine::TypeBuilder<C>& t) {
            t.Field("HorizontalDirection", &C::HorizontalDirection)
                .Field("RiseButton", &C::RiseButton)
                .Field("DescendButton", &C::DescendButton)
                .Field("Motion", &C::Motion)
                .Field("Speed", &C::Speed)
                .Property("input", &C::input)
                .Method("ToggleMotionType", &C::ToggleMotionType);
        });
    return type;
}

void CameraMovementController::ToggleMotionType() {
    Motion = Motion == MotionType::Local ? MotionType::Global : MotionType::Local;
}

void CameraMovementController::Start() {
    input_ = GetComponentInParent<AvatarOverallInput>();
}

void CameraMovementController::LateUpdate() {
    if (!input_) {
        throw std::logic_error("CameraMovementController on \"" + name() +
                               "\" has no AvatarOverallInput at or above it");
    }
    const engine::Vector2 d = input_->Input(HorizontalDirection).Direction;
    const bool rise = input_->Input(RiseButton).isPressed();
    const bool descend = input_->Input(DescendButton).isPressed();
    engine::Quaternion frame = transform().rotation();
    // Local keeps the full rotation, so rising follows the object's own up; Global keeps only the
    // heading, so rising goes along world up.
    if (Motion == MotionType::Global) {
        const engine::Vector3 heading =
            engine::Vector3::ProjectOnPlane(transform().forward(), engine::Vector3::up());
        frame = engine::Quaternion::LookRotation(heading, engine::Vector3::up());
    }
    // Rise wins when both buttons are held.
    engine::Vector3 move(d.x, rise ? 1.0f : (descend ? -1.0f : 0.0f), d.y);
    // Only longer vectors are shortened, so a half-pushed stick stays slow: (1, 1, 0) becomes
    // about (0.71, 0.71, 0), while (0.5, 0, 0) is left as it is.
    if (move.sqrMagnitude() > 1.0f) {
        move = move.normalized();
    }
    transform().SetPosition(transform().position() + frame * move * Speed);
}

} // namespace toolkit
