#pragma once
// An on/off selectable. A click flips it; onValueChanged reports each change
// with the new value. The target graphic (typically a check mark) is shown
// while on. In a group, turning one on turns the others off first (their
// handlers hear false before this one hears true); without switching off
// allowed, clicking the one that is on leaves it on and reports true again.

#include "engine/core/Ref.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/runtime/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle, Selectable)
public:
    enum class ToggleTransition { None, Fade };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic; // shown while on
    SceneEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the value and reports a change to the listeners.
    void SetIsOn(bool value);
    // Sets the value without reporting it (the group still keeps one on).
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return group_.get(); }
    // Moves the toggle into `group` (nullptr: none).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

} // namespace engine

template <> struct engine::EnumMembers<engine::Toggle::ToggleTransition> {
    static constexpr EnumMember<engine::Toggle::ToggleTransition> list[] = {
        {"None", engine::Toggle::ToggleTransition::None},
        {"Fade", engine::Toggle::ToggleTransition::Fade}};
};
