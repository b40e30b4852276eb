/*
 * Forwards a pressed card to the linked instantiater's Load. DiscardChanges, registered here by
 * name, raises a static event, so its listeners are shared by every panel of this class and are
 * not told which one raised it.
 */
#include "sandbox/interface/UIPanelObjects.h"

#include "sandbox/world/InstantiaterObjectInPoint.h"
#include "sandbox/world/Required.h"

namespace sandbox {

engine::StaticEvent<> UIPanelObjects::OnDiscardUIObjectsChanges;

const engine::TypeInfo& UIPanelObjects::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<UIPanelObjects, UICardPanel>(
        "UIPanelObjects", [](engine::TypeBuilder<UIPanelObjects>& t) {
            t.Field("_instantiaterObjectInPoint", &UIPanelObjects::_instantiaterObjectInPoint)
                .Method("DiscardChanges", &UIPanelObjects::DiscardChanges);
        });
    return type;
}

void UIPanelObjects::OnButtonObject(UICardObjects& card) {
    Required(_instantiaterObjectInPoint, *this, "_instantiaterObjectInPoint").Load(card);
}

} // namespace sandbox
