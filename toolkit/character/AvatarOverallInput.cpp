/*
 * Publishes the avatar's members by name and resolves inputs for callers. The serialized list is
 * turned into a lookup map on the first request, and later requests share that map, so edits to
 * the list after that point have no effect. Player arrival and departure go through a setter that
 * raises the matching event.
 */
#include "toolkit/character/AvatarOverallInput.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace toolkit {

const engine::TypeInfo& AvatarOverallInput::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<AvatarOverallInput, engine::Behaviour>(
            "AvatarOverallInput", [](engine::TypeBuilder<AvatarOverallInput>& t) {
                // The field reaches the stored flag directly, whereas the HasPlayer property goes
                // through SetHasPlayer and so raises the events.
                t.Field("hasPlayer", &AvatarOverallInput::hasPlayer)
                    .Field("OnPlayerEnter", &AvatarOverallInput::OnPlayerEnter)
                    .Field("OnPlayerExit", &AvatarOverallInput::OnPlayerExit)
                    .Field("CameraPosition", &AvatarOverallInput::CameraPosition)
                    .Field("LookRotation", &AvatarOverallInput::LookRotation)
                    .Field("LookPosition", &AvatarOverallInput::LookPosition)
                    .Field("AvatarLayoutTemplate", &AvatarOverallInput::AvatarLayoutTemplate)
                    .Field("Inputs", &AvatarOverallInput::Inputs)
                    .Property("HasPlayer", &AvatarOverallInput::HasPlayer,
                              &AvatarOverallInput::SetHasPlayer);
            });
    return type;
}

// The flag is stored after the event, so a listener that reads it during the call still sees the
// old value.
void AvatarOverallInput::SetHasPlayer(bool value) {
    if (value == hasPlayer) {
        return;
    }
    if (value) {
        OnPlayerEnter.Invoke();
    } else {
        OnPlayerExit.Invoke();
    }
    hasPlayer = value;
}

const AvatarOverallInput::InputMap& AvatarOverallInput::inputs() {
    if (inputsMap_) {
        return *inputsMap_;
    }
    inputsMap_.emplace();
    for (const InputEntry& entry : Inputs) {
        // With the names Move, Jump, Move, Exit, the map keeps the first Move and Jump; Exit is
        // never reached.
        if (!inputsMap_->emplace(entry.key, entry.value).second) {
            engine::Log::Error("AvatarOverallInput on \"" + name() + "\": input \"" + entry.key +
                               "\" is declared twice; the inputs after it are left out");
            break;
        }
    }
    return *inputsMap_;
}

VirtualInputComponent& AvatarOverallInput::Input(const std::string& inputName) {
    const InputMap& map = inputs();
    const auto it = map.find(inputName);
    // An entry declared without an input object counts as missing here, although HasInput, which
    // checks the name alone, returns true for it.
    if (it == map.end() || !it->second) {
        throw std::out_of_range("avatar \"" + name() + "\" has no input \"" + inputName + "\"");
    }
    return *it->second;
}

} // namespace toolkit
