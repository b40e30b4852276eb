#pragma once
// A selectable that raises onClick when a press that began on it is released
// over it (the event system's click).

#include "engine/runtime/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button, Selectable)
public:
    SceneEvent<> onClick;

    // Clicks the button from code (does nothing unless active and interactable).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
