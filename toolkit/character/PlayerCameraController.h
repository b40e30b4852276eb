#pragma once
// The player's camera rig: the outermost avatar above it is the one the player controls. When
// the rig is moved under another avatar it swaps the control layout, hands the old avatar's
// camera mode to the new one, points the view camera at the new avatar root and moves the
// player flag.

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/character/AvatarOverallInput.h"

namespace toolkit {

class CameraViewController;

class PlayerCameraController : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerCameraController, engine::Behaviour)
public:
    engine::Ref<AvatarOverallInput> ControllableAvatar;
    engine::Ref<engine::Transform> AvatarLayoutParent; // where the control layout goes
    int PlayerIndex = 0;                               // selects the input configuration
    engine::Ref<engine::SceneObject> lastAvatarLayout; // the current layout instance

    // Takes control of the outermost avatar at or above the rig (see the class comment).
    void UpdateControllableAvatar();
    engine::Ref<CameraViewController> camController() const { return camController_; }

    void Awake() override;
    void OnTransformParentChanged() override;

private:
    void ReplaceLayout(const AvatarOverallInput& avatar);
    void AimViewAt(AvatarOverallInput& avatar);

    engine::Ref<CameraViewController> camController_; // on the same object, found at creation
};

} // namespace toolkit
