#pragma once
// A character card: shows how many more of its kind may be spawned; a press
// loads the kind into the character instantiater while any are left.

#include "engine/ui/Text.h"
#include "sandbox/interface/UICard.h"
#include "sandbox/world/TypeRagdoll.h"

namespace sandbox {

class UIPanelPilkin;

class UICardObject : public UICard {
    ENGINE_COMPONENT(UICardObject, UICard)
public:
    TypeRagdoll typeRagdoll = TypeRagdoll::Pilkin;
    engine::Ref<UIPanelPilkin> panelPilkin;
    engine::Ref<engine::Text> counterText;

    // Shows the remaining count and the base colour.
    void Reset();
    // After a spawn: takes one from the kind's limit and shows what is left.
    void ApplyInstance();

    void OnEnable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDisable() override;
};

} // namespace sandbox
