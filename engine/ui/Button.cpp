/*
 * Raises onClick through Press, which left clicks from the event system and calls from code share,
 * so both obey the same interactable check.
 */
#include "engine/ui/Button.h"

namespace engine {

const TypeInfo& Button::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Button, Selectable>("Button", [](TypeBuilder<Button>& t) {
            t.Field("onClick", &Button::onClick).Method("Press", &Button::Press);
        });
    return type;
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData& eventData) {
    // The event system sends right and middle clicks here too.
    if (eventData.button == PointerButton::Left) {
        Press();
    }
}

} // namespace engine
