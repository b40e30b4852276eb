/*
 * Process combines two independently read axes into the virtual input's direction, x first and
 * then y. The eight settings are registered as stored fields, so a configuration copy between
 * controllers of this class takes them over.
 */
#include "toolkit/character/MechanicalDirection2DController.h"

namespace toolkit {

const engine::TypeInfo& MechanicalDirection2DController::StaticType() {
    using C = MechanicalDirection2DController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, InputComponentController>(
        "MechanicalDirection2DController", [](engine::TypeBuilder<C>& t) {
            t.Field("HorizontalNegativeName", &C::HorizontalNegativeName)
                .Field("HorizontalPositiveName", &C::HorizontalPositiveName)
                .Field("HorizontalInvert", &C::HorizontalInvert)
                .Field("HorizontalSensitivity", &C::HorizontalSensitivity)
                .Field("VerticalNegativeName", &C::VerticalNegativeName)
                .Field("VerticalPositiveName", &C::VerticalPositiveName)
                .Field("VerticalInvert", &C::VerticalInvert)
                .Field("VerticalSensitivity", &C::VerticalSensitivity);
        });
    return type;
}

void MechanicalDirection2DController::Process() {
    if (VirtualInput) {
        // No length limit is applied to the pair here: if both axes read 1, the direction is (1,
        // 1), about 1.41 long. Naming one axis control as both negative and positive suits an
        // analogue stick.
        VirtualInput->Direction = {GetAxis(HorizontalNegativeName, HorizontalPositiveName,
                                           HorizontalInvert, HorizontalSensitivity),
                                   GetAxis(VerticalNegativeName, VerticalPositiveName,
                                           VerticalInvert, VerticalSensitivity)};
    }
}

} // namespace toolkit
