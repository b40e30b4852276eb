#pragma once
// The scene's store of device settings per player. Below its object lie configuration templates:
// "Player<n>" / <input name> / <device name>, the last carrying a device controller of the class
// it configures. A control layout copies them into its own controllers when it first runs.

#include <string>

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/character/InputComponentController.h"

namespace toolkit {

class ManagerInputController : public engine::Behaviour {
    ENGINE_COMPONENT(ManagerInputController, engine::Behaviour)
public:
    // The manager created last; empty once it is destroyed.
    static engine::Ref<ManagerInputController> Instance();

    // Finds the template Player<playerIndex>/<inputName>/<deviceName> and copies it into
    // `target`; true when one was found and copied (see CopyConfiguration).
    bool ApplyInputConfiguration(engine::Ref<InputComponentController> target, int playerIndex,
                                 const std::string& inputName, const std::string& deviceName);
    // Assigns the stored fields that InputComponentController and its subclasses declare, from
    // `source` to `target`, VirtualInput included (the two then share one virtual input). Only
    // between objects of exactly one class: otherwise nothing is copied, the mismatch is logged
    // and the answer is false.
    static bool CopyConfiguration(InputComponentController& target,
                                  const InputComponentController& source);

    void Awake() override;
};

} // namespace toolkit
