/*
 * Feeds one named input of the controlled avatar from the hub on the same object. Awake caches the
 * hub and the camera rig. FixedUpdate runs the hub first and then asks the rig for its avatar
 * afresh, so a change of avatar takes effect at the next step. fed_ links FixedUpdate to
 * OnDisable, which resets the avatar that was written, whatever the rig reports by then.
 */
#include "toolkit/character/InputPostprocessController.h"

#include <stdexcept>

#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& InputPostprocessController::StaticType() {
    using C = InputPostprocessController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "InputPostprocessController", [](engine::TypeBuilder<C>& t) {
            t.Field("AvatarInputName", &C::AvatarInputName)
                .Field("NormalizeMagnitude", &C::NormalizeMagnitude)
                .Property("input", &C::input)
                .Property("playerCamera", &C::playerCamera)
                .Property("hub", &C::hub);
        });
    return type;
}

engine::Ref<AvatarOverallInput> InputPostprocessController::input() const {
    return playerCamera_ ? playerCamera_->ControllableAvatar : nullptr;
}

void InputPostprocessController::Awake() {
    hub_ = GetComponent<InputHubController>();
    playerCamera_ = GetComponentInParent<PlayerCameraController>();
    // Touches reach only the touchscreen controllers.
    engine::Input::SetSimulateMouseWithTouches(false);
}

void InputPostprocessController::FixedUpdate() {
    if (!hub_) {
        throw std::logic_error("InputPostprocessController on \"" + name() +
                               "\" has no InputHubController beside it");
    }
    hub_->Process();
    AvatarOverallInput* avatar = input().get();
    if (!avatar || !hub_->Input) {
        return;
    }
    fed_ = input();
    VirtualInputComponent& target = avatar->Input(AvatarInputName);
    const VirtualInputComponent& source = *hub_->Input;
    // The type declared by the target picks which member of the source is read; the type of the
    // source is not consulted.
    switch (target.Type) {
    case InputType::Button:
        target.SetIsPressed(source.isPressed());
        break;
    case InputType::Axis:
        target.Axis =
            NormalizeMagnitude ? engine::Mathf::Clamp(source.Axis, -1.0f, 1.0f) : source.Axis;
        break;
    case InputType::Direction:
        target.Direction = source.Direction;
        // Shorter directions keep their strength: components 0.3 and 0.4 pass unchanged, while 3
        // and 4 have squared length 25 and become 0.6 and 0.8. The test also keeps a zero
        // direction away from the division.
        if (NormalizeMagnitude && target.Direction.sqrMagnitude() > 1.0f) {
            target.Direction = target.Direction / target.Direction.magnitude();
        }
        break;
    }
}

void InputPostprocessController::OnDisable() {
    AvatarOverallInput* avatar = fed_.get();
    // Dropped before the clearing, so disabling again without a step in between touches no avatar.
    fed_ = nullptr;
    if (avatar && avatar->HasInput(AvatarInputName)) {
        avatar->Input(AvatarInputName).Clear();
    }
}

} // namespace toolkit
