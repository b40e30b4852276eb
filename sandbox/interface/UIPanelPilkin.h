#pragma once
// The characters panel: hands a pressed card to the character instantiater.

#include "engine/core/StaticEvent.h"
#include "sandbox/interface/UICardPanel.h"

namespace sandbox {

class InstantiaterUnitInPoint;
class UICardObject;

class UIPanelPilkin : public UICardPanel {
    ENGINE_COMPONENT(UIPanelPilkin, UICardPanel)
public:
    static engine::StaticEvent<> OnDiscardUIPilkinChanges;

    engine::Ref<InstantiaterUnitInPoint> instantiaterUnitInPoint;

    void OnButtonRagdoll(UICardObject& card);
    void DiscardChanges() { OnDiscardUIPilkinChanges.Invoke(); }
};

} // namespace sandbox
