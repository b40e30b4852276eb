#pragma once
// The avatar's table of named inputs, and the look data that the view camera writes for the
// character and interaction to read. Readers look an input up by name on every use; a name the
// avatar does not declare throws, so the reader's step is abandoned and logged.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"
#include "toolkit/character/InputEntry.h"

namespace toolkit {

class AvatarOverallInput : public engine::Behaviour {
    ENGINE_COMPONENT(AvatarOverallInput, engine::Behaviour)
public:
    using InputMap = std::map<std::string, VirtualInputPtr>;

    bool hasPlayer = false;
    engine::SceneEvent<> OnPlayerEnter;
    engine::SceneEvent<> OnPlayerExit;
    engine::Vector3 CameraPosition; // world space, written by the view camera after each frame
    // World space; identity until a view camera writes it, so an avatar no rig controls still
    // has a yaw.
    engine::Quaternion LookRotation;
    engine::Vector3 LookPosition; // world point the view ray hits, or its far end
    engine::Ref<engine::Template> AvatarLayoutTemplate;
    std::vector<InputEntry> Inputs;

    bool HasPlayer() const { return hasPlayer; }
    // Raises OnPlayerEnter or OnPlayerExit on a change, then stores.
    void SetHasPlayer(bool value);

    // Built from Inputs on the first read, in list order, and never rebuilt. A duplicate name
    // stops the building there with an error in the log.
    const InputMap& inputs();
    // The input of that name; throws std::out_of_range naming the avatar and the input.
    VirtualInputComponent& Input(const std::string& name);
    bool HasInput(const std::string& name) { return inputs().contains(name); }

private:
    std::optional<InputMap> inputsMap_;
};

} // namespace toolkit
