#pragma once
// A free-flying camera mover driven by avatar inputs: a horizontal direction and rise/descend
// buttons, in the object's own frame (Local) or its heading on the horizontal plane (Global).

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/character/AvatarOverallInput.h"

namespace toolkit {

class CameraMovementController : public engine::Behaviour {
    ENGINE_COMPONENT(CameraMovementController, engine::Behaviour)
public:
    enum class MotionType { Local = 0, Global = 1 };

    std::string HorizontalDirection = "CameraHorizontal";
    std::string RiseButton = "CameraRise";
    std::string DescendButton = "CameraDescend";
    MotionType Motion = MotionType::Local;
    float Speed = 0.1f; // units per frame

    void ToggleMotionType();
    engine::Ref<AvatarOverallInput> input() const { return input_; }

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<AvatarOverallInput> input_; // the nearest at or above, found at first run
};

} // namespace toolkit

template <> struct engine::EnumMembers<toolkit::CameraMovementController::MotionType> {
    static constexpr EnumMember<toolkit::CameraMovementController::MotionType> list[] = {
        {"Local", toolkit::CameraMovementController::MotionType::Local},
        {"Global", toolkit::CameraMovementController::MotionType::Global}};
};
