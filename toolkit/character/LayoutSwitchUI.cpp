/*
 * Turns mode changes of input hubs into one of three scene events and remembers which layout was
 * raised last. Start announces the touchscreen as the opening state, then subscribes to the hubs
 * present at that moment. Changes pass through RaiseFor, which picks the event, and Raise, which
 * records and sends it. With several hubs, the latest change decides activeLayout_.
 */
#include "toolkit/character/LayoutSwitchUI.h"

#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& LayoutSwitchUI::StaticType() {
    using C = LayoutSwitchUI;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "LayoutSwitchUI", [](engine::TypeBuilder<C>& t) {
            t.Field("OnKeyboardMouseInput", &C::OnKeyboardMouseInput)
                .Field("OnGamepadInput", &C::OnGamepadInput)
                .Field("OnTouchscreenInput", &C::OnTouchscreenInput)
                .Property("activeLayout", &C::activeLayout);
        });
    return type;
}

void LayoutSwitchUI::Start() {
    Raise(OnTouchscreenInput, "Touchscreen");
    for (InputHubController* hub : GetComponentsInChildren<InputHubController>()) {
        // The listener tests this Ref and reads the mode when called, so it reports the mode of
        // that moment.
        const engine::Ref<InputHubController> watched(hub);
        hub->OnInputModeChanged.AddListener(*this, [this, watched] {
            if (watched) {
                RaiseFor(watched->inputMode());
            }
        });
    }
}

// Nothing is compared with activeLayout_: a hub going from Keyboard to Mouse raises
// OnKeyboardMouseInput again.
void LayoutSwitchUI::RaiseFor(InputHubController::Mode mode) {
    switch (mode) {
    case InputHubController::Mode::None:
    case InputHubController::Mode::Keyboard:
    case InputHubController::Mode::Mouse:
        Raise(OnKeyboardMouseInput, "KeyboardMouse");
        break;
    case InputHubController::Mode::Gamepad:
        Raise(OnGamepadInput, "Gamepad");
        break;
    case InputHubController::Mode::Touchscreen:
        Raise(OnTouchscreenInput, "Touchscreen");
        break;
    }
}

void LayoutSwitchUI::Raise(engine::SceneEvent<>& event, const char* layout) {
    // Stored first, so listeners reading activeLayout() already get the new name.
    activeLayout_ = layout;
    event.Invoke();
}

} // namespace toolkit
