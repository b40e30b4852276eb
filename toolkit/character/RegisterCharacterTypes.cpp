/*
 * Makes the character, input, camera and interaction components known to the reflection system by
 * calling StaticType on each in turn. The returned type descriptions are dropped, because the
 * calls matter only for the registration they cause. InputComponentController has no include of
 * its own here and arrives through the headers of other components.
 */
#include "toolkit/character/RegisterCharacterTypes.h"

#include "toolkit/character/AvatarOverallInput.h"
#include "toolkit/character/AvatarSeatController.h"
#include "toolkit/character/CameraCollisionController.h"
#include "toolkit/character/CameraMovementController.h"
#include "toolkit/character/CameraTextureVisual.h"
#include "toolkit/character/CameraViewConfiguration.h"
#include "toolkit/character/CameraViewController.h"
#include "toolkit/character/CharacterBasicController.h"
#include "toolkit/character/CharacterGravityPhysicsExample.h"
#include "toolkit/character/CharacterRagdollPhysics.h"
#include "toolkit/character/CollisionDismembermentPhysics.h"
#include "toolkit/character/IconPreview.h"
#include "toolkit/character/InputHubController.h"
#include "toolkit/character/InputPostprocessController.h"
#include "toolkit/character/InputTransferController.h"
#include "toolkit/character/InteractionReceiverController.h"
#include "toolkit/character/InteractionSenderController.h"
#include "toolkit/character/JointDismemberPhysics.h"
#include "toolkit/character/MechanicalAxisController.h"
#include "toolkit/character/MechanicalButtonController.h"
#include "toolkit/character/MechanicalDirection2DController.h"
#include "toolkit/character/ObjectPickupController.h"
#include "toolkit/character/PlayerCameraController.h"
#include "toolkit/character/RagdollDismembermentVisual.h"

namespace toolkit {

// In the components whose StaticType is shown, the description sits in a function-local static, so
// the first call defines the type and later calls return the same object. Running this function
// twice therefore does not define such a type again. A type left out of the list is defined only
// once something else asks for it.
void RegisterCharacterTypes() {
    AvatarOverallInput::StaticType();
    // This is a base that other input components name when they define themselves, so it is
    // registered ahead of the concrete controls.
    InputComponentController::StaticType();
    MechanicalButtonController::StaticType();
    MechanicalAxisController::StaticType();
    MechanicalDirection2DController::StaticType();
    InputHubController::StaticType();
    InputTransferController::StaticType();
    InputPostprocessController::StaticType();
    CameraCollisionController::StaticType();
    CameraViewConfiguration::StaticType();
    CameraViewController::StaticType();
    PlayerCameraController::StaticType();
    CameraMovementController::StaticType();
    CameraTextureVisual::StaticType();
    CharacterBasicController::StaticType();
    CharacterRagdollPhysics::StaticType();
    CharacterGravityPhysicsExample::StaticType();
    RagdollDismembermentVisual::StaticType();
    JointDismemberPhysics::StaticType();
    CollisionDismembermentPhysics::StaticType();
    IconPreview::StaticType();
    InteractionSenderController::StaticType();
    InteractionReceiverController::StaticType();
    AvatarSeatController::StaticType();
    ObjectPickupController::StaticType();
}

} // namespace toolkit
