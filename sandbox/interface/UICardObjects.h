#pragma once
// A prop card: a press loads its prop number into the prop instantiater.

#include "sandbox/interface/UICard.h"

namespace sandbox {

class UIPanelObjects;

class UICardObjects : public UICard {
    ENGINE_COMPONENT(UICardObjects, UICard)
public:
    engine::Ref<UIPanelObjects> panelObjects;
    int number = 0; // index into the prop creator's templates

    void OnEnable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDisable() override;
};

} // namespace sandbox
