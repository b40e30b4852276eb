/*
 * Keeps the player's rig tied to the outermost avatar above it. Awake and every parent change run
 * UpdateControllableAvatar, which compares that avatar with the stored one and, if it differs,
 * swaps the layout, carries over the camera mode, aims the view and moves the player flag.
 * ControllableAvatar is written last, so it still names the old avatar while these steps run.
 */
#include "toolkit/character/PlayerCameraController.h"

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/CameraViewConfiguration.h"
#include "toolkit/character/CameraViewController.h"

namespace toolkit {

const engine::TypeInfo& PlayerCameraController::StaticType() {
    using C = PlayerCameraController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "PlayerCameraController", [](engine::TypeBuilder<C>& t) {
            t.Field("ControllableAvatar", &C::ControllableAvatar)
                .Field("AvatarLayoutParent", &C::AvatarLayoutParent)
                .Field("PlayerIndex", &C::PlayerIndex)
                .Field("lastAvatarLayout", &C::lastAvatarLayout)
                .Property("camController", &C::camController)
                .Method("UpdateControllableAvatar", &C::UpdateControllableAvatar);
        });
    return type;
}

void PlayerCameraController::UpdateControllableAvatar() {
    const std::vector<AvatarOverallInput*> avatars =
        sceneObject().GetComponentsInParent<AvatarOverallInput>();
    // With no avatar above, the rig keeps its present avatar, layout and player flag.
    if (avatars.empty()) {
        return;
    }
    // The search goes upward from the rig, so the last entry is the outermost avatar. With a
    // rider's avatar inside a vehicle's avatar, the vehicle is the one controlled.
    AvatarOverallInput& avatar = *avatars.back();
    // Moving the rig about under the same outermost avatar ends here, so its layout is not
    // rebuilt.
    if (ControllableAvatar.get() == &avatar) {
        return;
    }
    AvatarOverallInput* previous = ControllableAvatar.get();
    ReplaceLayout(avatar);
    if (auto* configuration = avatar.GetComponent<CameraViewConfiguration>()) {
        const auto* old = previous ? previous->GetComponent<CameraViewConfiguration>() : nullptr;
        // On the first takeover, or when the old avatar has no view configuration, the mode passed
        // on is an empty string.
        configuration->SetactiveMode(old ? old->activeMode() : std::string());
    }
    AimViewAt(avatar);
    if (previous) {
        previous->SetHasPlayer(false);
    }
    avatar.SetHasPlayer(true);
    ControllableAvatar = &avatar;
}

void PlayerCameraController::Awake() {
    // Must come before the update, because AimViewAt does nothing while camController_ is empty.
    camController_ = GetComponent<CameraViewController>();
    UpdateControllableAvatar();
}

void PlayerCameraController::OnTransformParentChanged() {
    UpdateControllableAvatar();
}

// An avatar without a layout template leaves the rig without a layout, not with the old one.
void PlayerCameraController::ReplaceLayout(const AvatarOverallInput& avatar) {
    if (engine::SceneObject* layout = lastAvatarLayout.get()) {
        // Deactivated before the destroy request, so the old layout is already inactive when its
        // replacement is created below.
        layout->SetActive(false);
        engine::Destroy(*layout);
    }
    lastAvatarLayout = nullptr;
    if (avatar.AvatarLayoutTemplate) {
        lastAvatarLayout =
            &engine::Instantiate(*avatar.AvatarLayoutTemplate, AvatarLayoutParent.get());
    }
}

void PlayerCameraController::AimViewAt(AvatarOverallInput& avatar) {
    CameraViewController* view = camController_.get();
    if (!view) {
        return;
    }
    auto* collision = avatar.GetComponentInParent<CameraCollisionController>();
    view->Collision = collision;
    // Both references are replaced together; an avatar without a collision controller clears both,
    // so the view does not keep following the previous avatar's objects.
    view->constantForce = collision ? collision->GetComponent<engine::ConstantForce>() : nullptr;
}

} // namespace toolkit
