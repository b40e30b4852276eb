/*
 * SelectToggle logs the index and hands it to EnablePanel, which hides all panels, shows the
 * chosen one and makes it the scroll view's content. Start takes the same path with index 0, so at
 * least one panel must be assigned. The toggle group is only read, by currentSelection; choosing a
 * panel here does not switch any toggle.
 */
#include "sandbox/interface/UICanvasHUD.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& UICanvasHUD::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<UICanvasHUD, Behaviour>(
        "UICanvasHUD", [](engine::TypeBuilder<UICanvasHUD>& t) {
            t.Field("toggleGroup", &UICanvasHUD::toggleGroup)
                .Field("objectPanels", &UICanvasHUD::objectPanels)
                .Field("scrollView", &UICanvasHUD::scrollView)
                .Method("SelectToggle", &UICanvasHUD::SelectToggle);
        });
    return type;
}

engine::Toggle* UICanvasHUD::currentSelection() const {
    const engine::ToggleGroup* group = toggleGroup.get();
    if (!group) {
        return nullptr;
    }
    const auto active = group->ActiveToggles();
    return active.empty() ? nullptr : active.front();
}

void UICanvasHUD::SelectToggle(int id) {
    engine::Log::Debug(std::to_string(id));
    EnablePanel(id);
}

void UICanvasHUD::EnablePanel(int id) {
    // Checked before anything is hidden, so a bad index leaves the current panel on view. With
    // three panels, 0 to 2 pass and 3 throws.
    if (id < 0 || static_cast<std::size_t>(id) >= objectPanels.size()) {
        throw std::out_of_range("id " + std::to_string(id) + " names no panel of UICanvasHUD");
    }
    DisableAllPanel();
    engine::RectTransform& shown =
        Required(objectPanels[static_cast<std::size_t>(id)], *this, "objectPanels");
    shown.sceneObject().SetActive(true);
    Required(scrollView, *this, "scrollView").content = &shown;
}

void UICanvasHUD::DisableAllPanel() {
    for (const auto& panel : objectPanels) {
        Required(panel, *this, "objectPanels").sceneObject().SetActive(false);
    }
}

void UICanvasHUD::Start() {
    SelectToggle(0);
}

} // namespace sandbox
