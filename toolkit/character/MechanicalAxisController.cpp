/*
 * Process reads the two named controls as one axis and writes the result to the virtual input; the
 * four settings are registered as stored fields, so a configuration copied between controllers of
 * this class carries them along.
 */
#include "toolkit/character/MechanicalAxisController.h"

namespace toolkit {

const engine::TypeInfo& MechanicalAxisController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<MechanicalAxisController, InputComponentController>(
            "MechanicalAxisController", [](engine::TypeBuilder<MechanicalAxisController>& t) {
                t.Field("NegativeName", &MechanicalAxisController::NegativeName)
                    .Field("PositiveName", &MechanicalAxisController::PositiveName)
                    .Field("Invert", &MechanicalAxisController::Invert)
                    .Field("Sensitivity", &MechanicalAxisController::Sensitivity);
            });
    return type;
}

void MechanicalAxisController::Process() {
    // With no virtual input attached, the controls are not read.
    if (VirtualInput) {
        VirtualInput->Axis = GetAxis(NegativeName, PositiveName, Invert, Sensitivity);
    }
}

} // namespace toolkit
