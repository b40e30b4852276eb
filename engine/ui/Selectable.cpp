/*
 * Turns the pointer flags, the interactable flag and the event system's selection into one visual
 * state and paints it on a graphic. The pointer handlers set pointerDown_ or pointerInside_ and
 * then call RefreshState, which asks currentSelectionState for the state and applies it as a tint
 * or a sprite override. The state itself is not stored but worked out anew at each refresh, and
 * LateUpdate refreshes too. OnDisable drops both flags and takes the effects off the graphic. The
 * codecs at the end read and write the colour and sprite sets as JSON objects.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

// Registration runs once, at the first call, because the reference is a function-local static. The
// two pointer flags are not among the registered fields.
const TypeInfo& Selectable::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Selectable, Component>("Selectable", [](TypeBuilder<Selectable>& t) {
            t.Field("interactable", &Selectable::interactable)
                .Field("transition", &Selectable::transition)
                .Field("colors", &Selectable::colors)
                .Field("spriteState", &Selectable::spriteState)
                .Field("targetGraphic", &Selectable::targetGraphic)
                .Method("Select", &Selectable::Select);
        });
    return type;
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(*this);
}

// The checks run in order of priority and the first that holds wins. If the pointer slides off
// with the button held, Pressed falls to Selected when this object is the selected one, otherwise
// to Normal. A selected widget under the pointer shows Selected, not Highlighted.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown_ && pointerInside_) {
        return SelectionState::Pressed;
    }
    const EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() == &sceneObject()) {
        return SelectionState::Selected;
    }
    return pointerInside_ ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) {
        events->SetSelectedGameObject(&sceneObject());
    }
}

// May return null, when targetGraphic is empty and this object has no Graphic; callers must check.
Graphic* Selectable::graphic() const {
    return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
}

void Selectable::RefreshState() {
    Graphic* target = graphic();
    if (!target) {
        return;
    }
    const SelectionState state =
        isActiveAndEnabled() ? currentSelectionState() : SelectionState::Normal;
    if (transition == Transition::ColorTint) {
        // Indexed by the numeric value of SelectionState, so the entries must keep that enum's
        // order: Pressed is 2 and picks pressedColor.
        static constexpr Color ColorBlock::*kColors[] = {
            &ColorBlock::normalColor, &ColorBlock::highlightedColor, &ColorBlock::pressedColor,
            &ColorBlock::selectedColor, &ColorBlock::disabledColor};
        target->SetTint(colors.*kColors[static_cast<int>(state)] * colors.colorMultiplier);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(target)) {
            // Same indexing as the colours. Normal has no sprite of its own: its null entry gives
            // an empty Ref below, which replaces the override left by an earlier state.
            static constexpr Ref<Sprite> SpriteState::*kSprites[] = {
                nullptr, &SpriteState::highlightedSprite, &SpriteState::pressedSprite,
                &SpriteState::selectedSprite, &SpriteState::disabledSprite};
            const auto member = kSprites[static_cast<int>(state)];
            image->overrideSprite = member ? spriteState.*member : Ref<Sprite>();
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    // Selecting comes before the refresh, so the state is worked out with the new selection in
    // place.
    if (IsInteractable()) {
        Select();
    }
    pointerDown_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    pointerDown_ = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState();
}

void Selectable::OnEnable() {
    RefreshState();
}

// Picks up changes that bring no pointer event, such as a write to interactable or the selection
// moving to another object.
void Selectable::LateUpdate() {
    RefreshState();
}

// The flags are cleared so that an old press or hover does not show after the next enable. Tint
// and override are both reset whatever transition says, as it can be changed while the widget is
// in use.
void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* target = graphic()) {
        target->SetTint(Color::white());
        if (auto* image = dynamic_cast<Image*>(target)) {
            image->overrideSprite = Ref<Sprite>();
        }
    }
}

namespace {
// A missing key leaves the member as it is, so an object holding just pressedColor changes that
// colour and keeps the rest of the block.
template <typename S, typename M>
void ReadMember(const nlohmann::json& json, const char* key, S& into, M S::*member,
                ReadContext& context) {
    if (json.contains(key)) {
        ReadContext::Scope scope(context, key);
        JsonCodec<M>::Read(json[key], into.*member, context);
    }
}
} // namespace

void JsonCodec<ColorBlock>::Read(const nlohmann::json& json, ColorBlock& value,
                                 ReadContext& context) {
    if (!json.is_object()) {
        context.Error("expected an object of colours");
        return;
    }
    ReadMember(json, "normalColor", value, &ColorBlock::normalColor, context);
    ReadMember(json, "highlightedColor", value, &ColorBlock::highlightedColor, context);
    ReadMember(json, "pressedColor", value, &ColorBlock::pressedColor, context);
    ReadMember(json, "selectedColor", value, &ColorBlock::selectedColor, context);
    ReadMember(json, "disabledColor", value, &ColorBlock::disabledColor, context);
    ReadMember(json, "colorMultiplier", value, &ColorBlock::colorMultiplier, context);
}

nlohmann::json JsonCodec<ColorBlock>::Write(const ColorBlock& value, WriteContext& context) {
    return {{"normalColor", JsonCodec<Color>::Write(value.normalColor, context)},
            {"highlightedColor", JsonCodec<Color>::Write(value.highlightedColor, context)},
            {"pressedColor", JsonCodec<Color>::Write(value.pressedColor, context)},
            {"selectedColor", JsonCodec<Color>::Write(value.selectedColor, context)},
            {"disabledColor", JsonCodec<Color>::Write(value.disabledColor, context)},
            {"colorMultiplier", JsonCodec<float>::Write(value.colorMultiplier, context)}};
}

void JsonCodec<SpriteState>::Read(const nlohmann::json& json, SpriteState& value,
                                  ReadContext& context) {
    if (!json.is_object()) {
        context.Error("expected an object of sprites");
        return;
    }
    ReadMember(json, "highlightedSprite", value, &SpriteState::highlightedSprite, context);
    ReadMember(json, "pressedSprite", value, &SpriteState::pressedSprite, context);
    ReadMember(json, "selectedSprite", value, &SpriteState::selectedSprite, context);
    ReadMember(json, "disabledSprite", value, &SpriteState::disabledSprite, context);
}

// The keys must match those in Read. Each of the four is written even when its sprite is empty.
nlohmann::json JsonCodec<SpriteState>::Write(const SpriteState& value, WriteContext& context) {
    using Codec = JsonCodec<Ref<Sprite>>;
    return {{"highlightedSprite", Codec::Write(value.highlightedSprite, context)},
            {"pressedSprite", Codec::Write(value.pressedSprite, context)},
            {"selectedSprite", Codec::Write(value.selectedSprite, context)},
            {"disabledSprite", Codec::Write(value.disabledSprite, context)}};
}

} // namespace engine
