/*
 * Process writes the control's state to the virtual input, but masks a press that Awake already
 * found held, until one read reports it released.
 */
#include "toolkit/character/MechanicalButtonController.h"

namespace toolkit {

const engine::TypeInfo& MechanicalButtonController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<MechanicalButtonController, InputComponentController>(
            "MechanicalButtonController", [](engine::TypeBuilder<MechanicalButtonController>& t) {
                t.Field("Name", &MechanicalButtonController::Name)
                    .Field("Threshold", &MechanicalButtonController::Threshold)
                    .Field("Invert", &MechanicalButtonController::Invert);
            });
    return type;
}

void MechanicalButtonController::Process() {
    const bool held = GetButton(Name, Invert, Threshold);
    // The flag can fall but never rise again here: if Awake found the control held, reads of held,
    // held, released, held give pressed false, false, false, true.
    heldSinceCreation_ = heldSinceCreation_ && held;
    if (VirtualInput) {
        VirtualInput->SetIsPressed(held && !heldSinceCreation_);
    }
}

void MechanicalButtonController::Awake() {
    InputComponentController::Awake();
    heldSinceCreation_ = GetButton(Name, Invert, Threshold);
}

} // namespace toolkit
