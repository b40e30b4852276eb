#include "toolkit/character/RegisterCharacterTypes.h"

#include "toolkit/character/AvatarOverallInput.h"
#include "toolkit/character/InputHubController.h"
#include "toolkit/character/InputTransferController.h"
#include "toolkit/character/MechanicalAxisController.h"
#include "toolkit/character/MechanicalButtonController.h"
#include "toolkit/character/MechanicalDirection2DController.h"

namespace toolkit {

void RegisterCharacterTypes() {
    AvatarOverallInput::StaticType();
    InputComponentController::StaticType();
    InputHubController::StaticType();
    InputTransferController::StaticType();
    MechanicalAxisController::StaticType();
    MechanicalButtonController::StaticType();
    MechanicalDirection2DController::StaticType();
}

} // namespace toolkit
