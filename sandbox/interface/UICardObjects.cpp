/*
 * Ties a prop card's tint to the panel's discard event and to scene updates while the card is
 * enabled. A press clears the panel's earlier choice, tints this card and passes it to the panel,
 * with no check of a spawn limit.
 */
#include "sandbox/interface/UICardObjects.h"

#include "sandbox/interface/UIPanelObjects.h"
#include "sandbox/world/Required.h"
#include "sandbox/world/SceneObjects.h"

namespace sandbox {

const engine::TypeInfo& UICardObjects::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<UICardObjects, UICard>(
        "UICardObjects", [](engine::TypeBuilder<UICardObjects>& t) {
            t.Field("panelObjects", &UICardObjects::panelObjects)
                .Field("number", &UICardObjects::number);
        });
    return type;
}

void UICardObjects::OnEnable() {
    UIPanelObjects::OnDiscardUIObjectsChanges.Add(this, &UICardObjects::Discard);
    SceneObjects::OnUpdate.Add(this, &UICardObjects::Discard);
}

void UICardObjects::OnPointerDown(engine::PointerEventData&) {
    UIPanelObjects& panel = Required(panelObjects, *this, "panelObjects");
    // Must precede Select: the later tint wins, and the discard may tint this card back to its
    // base colour.
    panel.DiscardChanges();
    Select();
    panel.OnButtonObject(*this);
}

void UICardObjects::OnDisable() {
    UIPanelObjects::OnDiscardUIObjectsChanges.Remove(this, &UICardObjects::Discard);
    SceneObjects::OnUpdate.Remove(this, &UICardObjects::Discard);
}

} // namespace sandbox
