/*
 * Keeps a character card's counter and tint in step with the spawn limits. While enabled, the card
 * listens to static events: the two from SceneObjects reset both counter and tint, the panel's
 * discard event only the tint. A press goes through the limiter first and then hands the card to
 * its panel.
 */
#include "sandbox/interface/UICardObject.h"

#include <stdexcept>

#include "sandbox/interface/UIPanelPilkin.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "sandbox/world/Required.h"
#include "sandbox/world/SceneObjects.h"

namespace sandbox {

namespace {
ObjectsLimeter& Limiter() {
    if (ObjectsLimeter* limiter = ObjectsLimeter::Instance()) {
        return *limiter;
    }
    // Reset runs on enable, so a limiter has to be enabled before any of these cards is.
    throw std::logic_error("no ObjectsLimeter is enabled");
}
} // namespace

const engine::TypeInfo& UICardObject::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<UICardObject, UICard>(
        "UICardObject", [](engine::TypeBuilder<UICardObject>& t) {
            t.Field("typeRagdoll", &UICardObject::typeRagdoll)
                .Field("panelPilkin", &UICardObject::panelPilkin)
                .Field("counterText", &UICardObject::counterText)
                .Method("Reset", &UICardObject::Reset);
        });
    return type;
}

void UICardObject::Reset() {
    Required(counterText, *this, "counterText").text =
        std::to_string(Limiter().GetMaxCountObject(static_cast<int>(typeRagdoll)));
    Discard();
}

void UICardObject::ApplyInstance() {
    const int before = Limiter().TryGetNumberOfFreeObject(static_cast<int>(typeRagdoll));
    // A count of 3 shows 2; at zero or below the text is left as it is, so it never turns negative
    // here.
    if (before > 0) {
        Required(counterText, *this, "counterText").text = std::to_string(before - 1);
    }
}

void UICardObject::OnEnable() {
    Reset();
    SceneObjects::OnDeleteAll.Add(this, &UICardObject::Reset);
    SceneObjects::OnUpdate.Add(this, &UICardObject::Reset);
    UIPanelPilkin::OnDiscardUIPilkinChanges.Add(this, &UICardObject::Discard);
}

void UICardObject::OnPointerDown(engine::PointerEventData&) {
    if (!Limiter().IsAvailable(static_cast<int>(typeRagdoll))) {
        return;
    }
    UIPanelPilkin& panel = Required(panelPilkin, *this, "panelPilkin");
    // The old choice is dropped before Select, so this card ends in its selected colour even if
    // the discard also reaches its own Discard.
    panel.DiscardChanges();
    Select();
    panel.OnButtonRagdoll(*this);
}

void UICardObject::OnDisable() {
    // Mirrors OnEnable pair by pair; a subscription added there needs its removal here.
    SceneObjects::OnDeleteAll.Remove(this, &UICardObject::Reset);
    SceneObjects::OnUpdate.Remove(this, &UICardObject::Reset);
    UIPanelPilkin::OnDiscardUIPilkinChanges.Remove(this, &UICardObject::Discard);
}

} // namespace sandbox
