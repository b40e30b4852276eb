/*
 * Connects three buttons to the prop's controller. Initialize adds one listener per button and
 * records its key in handlers_, which RemoveListeners later uses to take off just those. A press
 * then asks Controller for the prop and acts on it, and the freeze result comes back as the
 * button's label.
 */
#include "sandbox/interface/UIObjectController.h"

#include <stdexcept>

namespace sandbox {

const engine::TypeInfo& UIObjectController::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<UIObjectController, Behaviour>(
        "UIObjectController", [](engine::TypeBuilder<UIObjectController>& t) {
            t.Field("buttonFleep", &UIObjectController::buttonFleep)
                .Field("buttonFreeze", &UIObjectController::buttonFreeze)
                .Field("buttonDelete", &UIObjectController::buttonDelete)
                .Field("textButtonFreeze", &UIObjectController::textButtonFreeze)
                .Field("_objectController", &UIObjectController::_objectController)
                .Property("freezeLabel", &UIObjectController::freezeLabel)
                .Method("OnButtonFreeze", &UIObjectController::OnButtonFreeze)
                .Method("OnFleep", &UIObjectController::OnFleep)
                .Method("OnDelete", &UIObjectController::OnDelete);
        });
    return type;
}

void UIObjectController::OnEnable() {
    Initialize();
}

void UIObjectController::Initialize() {
    const auto add = [this](const engine::Ref<engine::Button>& button,
                            void (UIObjectController::*handler)()) {
        if (!button) {
            throw std::logic_error("UIObjectController on \"" + name() + "\" misses a button");
        }
        // The key is the only way back to this listener, so it is stored beside its button; other
        // listeners on the same button stay untouched.
        const int key = button->onClick.AddListener([this, handler] { (this->*handler)(); });
        handlers_.push_back({button, key});
    };
    add(buttonFleep, &UIObjectController::OnFleep);
    add(buttonFreeze, &UIObjectController::OnButtonFreeze);
    add(buttonDelete, &UIObjectController::OnDelete);
}

void UIObjectController::RemoveListeners() {
    for (const Handler& handler : handlers_) {
        // A button that no longer exists is skipped, as there is nothing left to detach from.
        if (engine::Button* button = handler.button.get()) {
            button->onClick.RemoveListener(handler.key);
        }
    }
    // Emptied so that a second call does not remove the same keys again.
    handlers_.clear();
}

ObjectController& UIObjectController::Controller() const {
    // Checked when a button is pressed, not on enable, so a missing controller shows up only at
    // the first press.
    if (!_objectController) {
        throw std::logic_error("UIObjectController on \"" + name() + "\" has no _objectController");
    }
    return *_objectController;
}

void UIObjectController::OnButtonFreeze() {
    UpdateButtonFreezeState(Controller().OnFreeze());
}

void UIObjectController::UpdateButtonFreezeState(bool state) {
    if (!textButtonFreeze) {
        throw std::logic_error("UIObjectController on \"" + name() + "\" has no textButtonFreeze");
    }
    // The label names what the next press will do: when OnFreeze returns true, it reads
    // "Unfreeze".
    textButtonFreeze->text = state ? UNFREEZE : FREEZE;
}

void UIObjectController::OnFleep() {
    Controller().Fleep();
}

void UIObjectController::OnDelete() {
    // The listeners go first, while this component and its buttons are still there to be used.
    RemoveListeners();
    Controller().Delete();
}

std::string UIObjectController::freezeLabel() const {
    return textButtonFreeze ? textButtonFreeze->text : std::string();
}

} // namespace sandbox
