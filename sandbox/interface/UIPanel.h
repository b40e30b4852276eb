#pragma once
// The side spawn menu: four category toggles (one toggle group) choose the
// content panel the scroll view shows; the close toggle slides the menu off
// the screen and back with its row of additional toggles; the exit button
// asks the host to close. Category changes and closing drop a loaded card.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"

namespace sandbox {

class UIPanelToggleMover;

class UIPanel : public engine::Behaviour {
    ENGINE_COMPONENT(UIPanel, engine::Behaviour)
public:
    static constexpr float kOpenX = 129.0f; // canvas units; closed at -kOpenX
    static constexpr float kSlideSeconds = 0.25f;

    // Raised when the menu closes or the category changes.
    static engine::StaticEvent<> OnDiscardUIElements;

    UIPanel();

    std::vector<engine::Ref<UIPanelToggleMover>> toggles; // additional toggles
    engine::Ref<engine::RectTransform> panel;             // the sliding panel
    engine::Ref<engine::Toggle> toggleClose;              // on: the menu is closed
    engine::Ref<engine::Image> toggleCloseImage;
    engine::Ref<engine::Sprite> closeImage; // shown while open
    engine::Ref<engine::Sprite> openImage;  // shown while closed
    engine::Ref<engine::Toggle> toggleCharacter;
    engine::Ref<engine::Toggle> toggleWeapon;
    engine::Ref<engine::Toggle> toggleObjects;
    engine::Ref<engine::Toggle> toggleAnimals;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> panelCharacter;
    engine::Ref<engine::RectTransform> panelWeapon;
    engine::Ref<engine::RectTransform> panelObjects;
    engine::Ref<engine::RectTransform> panelAnimals;
    std::vector<engine::Ref<engine::Toggle>> togglesArray; // icons follow their state

    void ShowDefaultPanel();
    void UpdateToggleSprites();
    void ScrollingStatus(bool status);
    void OnExit();
    void ClosePanel(bool state);
    void CloseAdditionalToggles();
    void OpenAdditionalToggles();
    void OnCharacterButton(bool state);
    void OnWeaponButton(bool state);
    void OnObjectsButton(bool state);
    void OnAnimalsButton(bool state);

    void Awake() override; // subscribes to the toggles
    void Start() override; // shows the default category

private:
    void ShowCategory(engine::RectTransform* content, bool state);
};

} // namespace sandbox
