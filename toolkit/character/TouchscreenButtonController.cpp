/*
 * Turns pointer events on a widget into the pressed state of a virtual input. Start hooks the
 * events, pointer down sets the state directly, and pointer up starts a sequence that clears it a
 * frame later. Disabling the component cancels that sequence and clears the state itself.
 */
#include "toolkit/character/TouchscreenButtonController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventTrigger.h"

namespace toolkit {

const engine::TypeInfo& TouchscreenButtonController::StaticType() {
    using C = TouchscreenButtonController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, InputComponentController>(
        "TouchscreenButtonController",
        [](engine::TypeBuilder<C>& t) { t.Property("button", &C::button); });
    return type;
}

void TouchscreenButtonController::Start() {
    button_ = GetComponent<engine::Button>();
    // The receiver may outlive this component; it reaches it only while it lives.
    const engine::Ref<TouchscreenButtonController> self(this);
    auto& trigger = sceneObject().AddComponent<engine::EventTrigger>();
    trigger.AddEntry(engine::EventTriggerType::PointerDown, [self](engine::PointerEventData&) {
        if (self) {
            self->Press();
        }
    });
    trigger.AddEntry(engine::EventTriggerType::PointerUp, [self](engine::PointerEventData&) {
        // A pointer up can arrive after the component was disabled. OnDisable has already released
        // the input by then, so no sequence is started.
        if (self && self->isActiveAndEnabled()) {
            self->StartSequence(self->ReleaseNextFrame());
        }
    });
}

void TouchscreenButtonController::OnDisable() {
    // Stopping the sequences first drops a pending release, which could otherwise cut short a
    // press made after the component is enabled again.
    StopAllSequences();
    if (VirtualInput) {
        VirtualInput->SetIsPressed(false);
    }
}

void TouchscreenButtonController::Press() {
    if (VirtualInput) {
        VirtualInput->SetIsPressed(true);
    }
}

engine::Sequence TouchscreenButtonController::ReleaseNextFrame() {
    co_await engine::NextFrame{};
    if (VirtualInput) {
        VirtualInput->SetIsPressed(false);
    }
}

} // namespace toolkit
