#pragma once
// Base of the widgets a pointer works (buttons, toggles): interactable flag
// and a visual state (normal, highlighted, pressed, selected, disabled) shown
// on a target graphic by a colour tint or a sprite swap. The state follows
// the pointer events and is refreshed after LateUpdate each frame.

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

struct SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    ENGINE_COMPONENT(Selectable, Component)
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic; // the graphic showing the state (this object's when empty)

    // Interactable, and no CanvasGroup above forbids it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // Makes this the event system's selected object.
    void Select();
    // Shows the current state on the target graphic now.
    void RefreshState();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    Graphic* graphic() const;

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

template <> struct JsonCodec<ColorBlock> {
    static void Read(const nlohmann::json& json, ColorBlock& value, ReadContext& context);
    static nlohmann::json Write(const ColorBlock& value, WriteContext& context);
};
template <> struct JsonCodec<SpriteState> {
    static void Read(const nlohmann::json& json, SpriteState& value, ReadContext& context);
    static nlohmann::json Write(const SpriteState& value, WriteContext& context);
};

} // namespace engine

template <> struct engine::EnumMembers<engine::Selectable::Transition> {
    static constexpr EnumMember<engine::Selectable::Transition> list[] = {
        {"None", engine::Selectable::Transition::None},
        {"ColorTint", engine::Selectable::Transition::ColorTint},
        {"SpriteSwap", engine::Selectable::Transition::SpriteSwap}};
};
