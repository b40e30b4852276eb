#pragma once
// The last stage of the input pipeline: once per physics step it runs its hub and copies the
// selected virtual input into the named input of the avatar the player rig controls, clamping
// axes to [-1, 1] and directions to length 1 unless told otherwise.

#include <string>

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/character/InputHubController.h"
#include "toolkit/character/PlayerCameraController.h"

namespace toolkit {

class InputPostprocessController : public engine::Behaviour {
    ENGINE_COMPONENT(InputPostprocessController, engine::Behaviour)
public:
    std::string AvatarInputName;
    bool NormalizeMagnitude = true;

    // The avatar the player controls, as the rig reports it; none without a rig.
    engine::Ref<AvatarOverallInput> input() const;
    engine::Ref<PlayerCameraController> playerCamera() const { return playerCamera_; }
    engine::Ref<InputHubController> hub() const { return hub_; }

    void Awake() override;
    void FixedUpdate() override;
    // What it fed goes back to rest, so a layout removed while a key is held
    // (a hand-over to another avatar) leaves no input pressed or deflected.
    void OnDisable() override;

private:
    engine::Ref<AvatarOverallInput> fed_;              // the avatar last written
    engine::Ref<PlayerCameraController> playerCamera_; // here or among the parents
    engine::Ref<InputHubController> hub_;              // on the same object
};

} // namespace toolkit
