#pragma once
// The props panel: hands a pressed card to the prop instantiater.

#include "engine/core/StaticEvent.h"
#include "sandbox/interface/UICardPanel.h"

namespace sandbox {

class InstantiaterObjectInPoint;
class UICardObjects;

class UIPanelObjects : public UICardPanel {
    ENGINE_COMPONENT(UIPanelObjects, UICardPanel)
public:
    static engine::StaticEvent<> OnDiscardUIObjectsChanges;

    engine::Ref<InstantiaterObjectInPoint> _instantiaterObjectInPoint;

    void OnButtonObject(UICardObjects& card);
    void DiscardChanges() { OnDiscardUIObjectsChanges.Invoke(); }
};

} // namespace sandbox
