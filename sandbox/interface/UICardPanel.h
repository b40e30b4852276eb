#pragma once
// What the characters and props panels share: the menu whose scroll view
// their cards stop while pressed.

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"

namespace sandbox {

class UIPanel;

class UICardPanel : public engine::Behaviour {
    ENGINE_COMPONENT(UICardPanel, engine::Behaviour)
public:
    engine::Ref<UIPanel> uiPanel;

    void DisableScroll();
    void EnableScroll();
};

} // namespace sandbox
