/*
 * Start finds the player index once and hands each device controller below to Configure, which
 * asks the manager for matching settings. The lookup key comes from the scene hierarchy, so
 * renaming or moving a controller's object changes which settings it gets.
 */
#include "toolkit/character/InputConfigurationController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/ManagerInputController.h"
#include "toolkit/character/PlayerCameraController.h"

namespace toolkit {

const engine::TypeInfo& InputConfigurationController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<InputConfigurationController, engine::Behaviour>(
            "InputConfigurationController", {});
    return type;
}

void InputConfigurationController::Start() {
    const auto* player = GetComponentInParent<PlayerCameraController>();
    // Without a player above, the layout is configured as player 0.
    const int playerIndex = player ? player->PlayerIndex : 0;
    for (InputComponentController* controller :
         GetComponentsInChildren<InputComponentController>()) {
        Configure(*controller, playerIndex);
    }
}

void InputConfigurationController::Configure(InputComponentController& controller,
                                             int playerIndex) {
    // A controller on "Gamepad" under "Move" asks for input "Move" and device "Gamepad". Without a
    // parent the input name is empty, and the lookup is still tried.
    const engine::Transform* parent = controller.transform().parent();
    const std::string inputName = parent ? parent->sceneObject().name() : std::string();
    const std::string& deviceName = controller.name();
    const engine::Ref<ManagerInputController> manager = ManagerInputController::Instance();
    // A missing manager is treated like a failed lookup and ends in the same warning.
    if (manager &&
        manager->ApplyInputConfiguration(&controller, playerIndex, inputName, deviceName)) {
        return;
    }
    if (deviceName != "Touchscreen") {
        engine::Log::Warning(
            "Input config not found! playerIndex = " + std::to_string(playerIndex) +
            " input name = " + inputName + " device name = " + deviceName);
    }
}

} // namespace toolkit
