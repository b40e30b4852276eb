/*
 * Forwards both scroll calls to the menu's ScrollingStatus, which enables or disables its scroll
 * view.
 */
#include "sandbox/interface/UICardPanel.h"

#include "sandbox/interface/UIPanel.h"
#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& UICardPanel::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<UICardPanel, Behaviour>(
        "UICardPanel", [](engine::TypeBuilder<UICardPanel>& t) {
            t.Factory(nullptr)
                .Field("uiPanel", &UICardPanel::uiPanel)
                .Method("DisableScroll", &UICardPanel::DisableScroll)
                .Method("EnableScroll", &UICardPanel::EnableScroll);
        });
    return type;
}

void UICardPanel::DisableScroll() {
    // No count of calls is kept here or in UIPanel, so a single EnableScroll undoes several
    // DisableScroll calls.
    Required(uiPanel, *this, "uiPanel").ScrollingStatus(false);
}
void UICardPanel::EnableScroll() {
    Required(uiPanel, *this, "uiPanel").ScrollingStatus(true);
}

} // namespace sandbox
