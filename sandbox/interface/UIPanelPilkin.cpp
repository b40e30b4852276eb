/*
 * Forwards a pressed card to the linked instantiater's LoadUnit. DiscardChanges, registered by
 * name, raises this class's own static event, separate from the props panel's, so discarding here
 * does not notify that panel's listeners.
 */
#include "sandbox/interface/UIPanelPilkin.h"

#include "sandbox/world/InstantiaterUnitInPoint.h"
#include "sandbox/world/Required.h"

namespace sandbox {

engine::StaticEvent<> UIPanelPilkin::OnDiscardUIPilkinChanges;

const engine::TypeInfo& UIPanelPilkin::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<UIPanelPilkin, UICardPanel>(
        "UIPanelPilkin", [](engine::TypeBuilder<UIPanelPilkin>& t) {
            t.Field("instantiaterUnitInPoint", &UIPanelPilkin::instantiaterUnitInPoint)
                .Method("DiscardChanges", &UIPanelPilkin::DiscardChanges);
        });
    return type;
}

void UIPanelPilkin::OnButtonRagdoll(UICardObject& card) {
    Required(instantiaterUnitInPoint, *this, "instantiaterUnitInPoint").LoadUnit(card);
}

} // namespace sandbox
