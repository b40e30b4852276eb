/*
 * Keeps an on/off value in step with its group, its listeners and its mark. SetIsOn,
 * SetIsOnWithoutNotify and clicks all end in Set, which lets the group overrule the value before
 * the mark and the listeners see it. The toggle is on its group's list only while enabled, and
 * SetGroup, OnEnable and OnDisable maintain that membership.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

const TypeInfo& Toggle::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Toggle, Selectable>("Toggle", [](TypeBuilder<Toggle>& t) {
            t.Field("isOn", &Toggle::isOn_)
                .Field("toggleTransition", &Toggle::toggleTransition)
                .Field("graphic", &Toggle::graphic)
                .Field("group", &Toggle::group_)
                .Field("onValueChanged", &Toggle::onValueChanged)
                .Method("SetIsOn", &Toggle::SetIsOn)
                .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
        });
    return type;
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group) {
        return;
    }
    if (ToggleGroup* old = group_.get(); old && isActiveAndEnabled()) {
        old->Unregister(*this);
    }
    group_ = Ref<ToggleGroup>(group);
    if (group && isActiveAndEnabled()) {
        // Registered first: the others, while being turned off, look for a toggle of the group
        // that is on and must find this one.
        group->Register(*this);
        if (isOn_) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) {
        return;
    }
    // Stored before the group is asked, as AnyTogglesOn reads it: when the only toggle that is on
    // goes off, none is found and it is set back to on.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled() &&
        (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff))) {
        isOn_ = true;
        g->NotifyToggleOn(*this, notify);
    }
    ShowGraphic();
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.get()) {
        Color c = mark->tint();
        c.a = isOn_ ? 1.0f : 0.0f;
        mark->SetTint(c);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->Register(*this);
        if (isOn_) {
            g->NotifyToggleOn(*this);
        }
    }
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // Applied again each frame, which also catches an isOn_ written through the registered field
    // without Set.
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) {
        g->Unregister(*this);
    }
    Selectable::OnDisable();
}

} // namespace engine
