#pragma once
// A simpler panel switcher: shows one of several content panels in a scroll
// view by index.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace sandbox {

class UICanvasHUD : public engine::Behaviour {
    ENGINE_COMPONENT(UICanvasHUD, engine::Behaviour)
public:
    engine::Ref<engine::ToggleGroup> toggleGroup;
    std::vector<engine::Ref<engine::RectTransform>> objectPanels; // one per toggle
    engine::Ref<engine::ScrollRect> scrollView;

    // The first toggle of the group that is on, or none.
    engine::Toggle* currentSelection() const;
    void SelectToggle(int id);
    void EnablePanel(int id);
    void DisableAllPanel();

    void Start() override;
};

} // namespace sandbox
