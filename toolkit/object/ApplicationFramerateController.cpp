/*
 * Hands MaxFPS to the application as its target frame rate.
 */
#include "toolkit/object/ApplicationFramerateController.h"

#include "engine/input/Screen.h"

namespace toolkit {

const engine::TypeInfo& ApplicationFramerateController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ApplicationFramerateController, Behaviour>(
            "ApplicationFramerateController",
            [](engine::TypeBuilder<ApplicationFramerateController>& t) {
                t.Field("MaxFPS", &ApplicationFramerateController::MaxFPS);
            });
    return type;
}

// Applied once, on Awake: a later change to MaxFPS alone does not reach the application.
void ApplicationFramerateController::Awake() {
    engine::Application::SetTargetFrameRate(MaxFPS);
}

} // namespace toolkit
