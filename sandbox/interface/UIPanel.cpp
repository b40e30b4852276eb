/*
 * Awake subscribes to the toggles, and from then on their changes drive the menu: each category
 * toggle shows or hides its own content panel, and the close toggle slides the menu. Start
 * switches the characters toggle on, so the first panel appears through the same path as a press.
 * OnDiscardUIElements is static and carries no data, so its listeners learn only that a choice is
 * to be dropped.
 */
#include "sandbox/interface/UIPanel.h"

#include <stdexcept>

#include "engine/anim/Tweens.h"
#include "sandbox/ads/CASInterstitialAd.h"
#include "sandbox/interface/UIPanelToggleMover.h"
#include "sandbox/world/Required.h"

namespace sandbox {

engine::StaticEvent<> UIPanel::OnDiscardUIElements;

const engine::TypeInfo& UIPanel::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<UIPanel, Behaviour>("UIPanel", [](engine::TypeBuilder<UIPanel>& t) {
            t.Field("toggles", &UIPanel::toggles)
                .Field("panel", &UIPanel::panel)
                .Field("toggleClose", &UIPanel::toggleClose)
                .Field("toggleCloseImage", &UIPanel::toggleCloseImage)
                .Field("closeImage", &UIPanel::closeImage)
                .Field("openImage", &UIPanel::openImage)
                .Field("toggleCharacter", &UIPanel::toggleCharacter)
                .Field("toggleWeapon", &UIPanel::toggleWeapon)
                .Field("toggleObjects", &UIPanel::toggleObjects)
                .Field("toggleAnimals", &UIPanel::toggleAnimals)
                .Field("scrollRect", &UIPanel::scrollRect)
                .Field("panelCharacter", &UIPanel::panelCharacter)
                .Field("panelWeapon", &UIPanel::panelWeapon)
                .Field("panelObjects", &UIPanel::panelObjects)
                .Field("panelAnimals", &UIPanel::panelAnimals)
                .Field("togglesArray", &UIPanel::togglesArray)
                .Method("OnExit", &UIPanel::OnExit)
                .Method("ShowDefaultPanel", &UIPanel::ShowDefaultPanel)
                .Method("ScrollingStatus", &UIPanel::ScrollingStatus)
                .Method("ClosePanel", &UIPanel::ClosePanel);
        });
    return type;
}

UIPanel::UIPanel() {
    // Starts with three empty slots, which UpdateToggleSprites passes over until they are
    // assigned.
    togglesArray.resize(3);
}

void UIPanel::Awake() {
    // Subscribed in Awake so that the handlers are in place when Start switches a toggle on. All
    // five toggles are required, even for a category that is not used.
    Required(toggleClose, *this, "toggleClose").onValueChanged.AddListener([this](bool v) {
        ClosePanel(v);
    });
    Required(toggleCharacter, *this, "toggleCharacter").onValueChanged.AddListener([this](bool v) {
        OnCharacterButton(v);
    });
    Required(toggleWeapon, *this, "toggleWeapon").onValueChanged.AddListener([this](bool v) {
        OnWeaponButton(v);
    });
    Required(toggleObjects, *this, "toggleObjects").onValueChanged.AddListener([this](bool v) {
        OnObjectsButton(v);
    });
    Required(toggleAnimals, *this, "toggleAnimals").onValueChanged.AddListener([this](bool v) {
        OnAnimalsButton(v);
    });
}

void UIPanel::Start() {
    // After every toggle of the menu has joined its group, so that switching
    // characters on turns the category the scene had selected off through it.
    ShowDefaultPanel();
    // OnCharacterButton does not refresh the icons itself, so the starting state is drawn here.
    UpdateToggleSprites();
}

void UIPanel::ShowDefaultPanel() {
    // Only the toggle is set; the panel follows through OnCharacterButton when the change is
    // raised.
    Required(toggleCharacter, *this, "toggleCharacter").SetIsOn(true);
}

void UIPanel::UpdateToggleSprites() {
    for (const auto& entry : togglesArray) {
        engine::Toggle* toggle = entry.get();
        if (!toggle) {
            continue;
        }
        // A target graphic that is missing or is not an Image gives null here, and that toggle's
        // icon is left alone.
        if (auto* image = dynamic_cast<engine::Image*>(toggle->targetGraphic.get())) {
            image->sprite = toggle->isOn() ? toggle->spriteState.selectedSprite
                                           : toggle->spriteState.disabledSprite;
        }
    }
}

void UIPanel::ScrollingStatus(bool status) {
    // Only the scroll view component is switched; its content stays assigned and active.
    Required(scrollRect, *this, "scrollRect").SetEnabled(status);
}

void UIPanel::OnExit() {
    CASInterstitialAd::closeActivity();
}

void UIPanel::ClosePanel(bool state) {
    engine::RectTransform& sliding = Required(panel, *this, "panel");
    engine::Image& icon = Required(toggleCloseImage, *this, "toggleCloseImage");
    // The toggle is on while the menu is closed, so true means close.
    if (state) {
        OnDiscardUIElements.Invoke();
        icon.sprite = openImage;
        // The anchor goes from 129 to -129, a slide of 258 canvas units in a quarter of a second,
        // on real time so that it also runs while the world is paused.
        engine::Tweens::AnchorPos(sliding, engine::Vector2(-kOpenX, 0.0f), kSlideSeconds)
            .SetUnscaled();
        CloseAdditionalToggles();
    } else {
        icon.sprite = closeImage;
        engine::Tweens::AnchorPos(sliding, engine::Vector2(kOpenX, 0.0f), kSlideSeconds)
            .SetUnscaled();
        OpenAdditionalToggles();
    }
}

void UIPanel::CloseAdditionalToggles() {
    for (const auto& mover : toggles) {
        Required(mover, *this, "toggles").Close();
    }
}

void UIPanel::OpenAdditionalToggles() {
    for (const auto& mover : toggles) {
        Required(mover, *this, "toggles").Open();
    }
}

void UIPanel::ShowCategory(engine::RectTransform* content, bool state) {
    // Checked when hiding too, so a missing panel is reported whichever way its toggle changes.
    if (!content) {
        throw std::logic_error("UIPanel on \"" + name() + "\" is missing a content panel");
    }
    content->sceneObject().SetActive(state);
    // A switch from characters to weapons makes two calls, one false and one true. Only the true
    // one sets the content, so the result is the same in either order.
    if (state) {
        Required(scrollRect, *this, "scrollRect").content = content;
    }
}

void UIPanel::OnCharacterButton(bool state) {
    // Raised for switching off as well as on, so one change of category can raise it twice and
    // listeners must bear the repeat.
    OnDiscardUIElements.Invoke();
    ShowCategory(panelCharacter.get(), state);
}

void UIPanel::OnWeaponButton(bool state) {
    OnDiscardUIElements.Invoke();
    ShowCategory(panelWeapon.get(), state);
    // Reads the state of every listed toggle, not just this one, so the icon of the toggle
    // switched off by the group is updated as well.
    UpdateToggleSprites();
}

void UIPanel::OnObjectsButton(bool state) {
    OnDiscardUIElements.Invoke();
    ShowCategory(panelObjects.get(), state);
    UpdateToggleSprites();
}

void UIPanel::OnAnimalsButton(bool state) {
    ShowCategory(panelAnimals.get(), state);
    UpdateToggleSprites();
}

} // namespace sandbox
