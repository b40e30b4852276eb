#pragma once
// Base of everything an interface draws (images, text). A graphic fills a
// mesh in its rectangle's local space each frame it is drawn, and is what the
// event system hits when raycastTarget is on.

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
    ENGINE_COMPONENT(Graphic, Component)
public:
    Color color = Color::white();
    bool raycastTarget = true; // found by the event system's hit tests

    RectTransform& rectTransform() const;
    // The canvas this graphic draws on (nearest above, itself included).
    Canvas* canvas() const;

    // A colour multiplied into `color` when drawing; driven by the colour
    // transitions of buttons and toggles, never stored.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    Color drawColor() const { return color * tint_; }

    // Fills `mesh` with this frame's quads.
    virtual void Populate(UiMesh& mesh) = 0;
    // Whether `localPoint` (inside the rectangle) counts as a hit.
    virtual bool HitsLocalPoint(const Vector2& localPoint) const;

    // Every graphic sits on a RectTransform; one is added when missing.
    void Awake() override;

private:
    Color tint_ = Color::white();
};

} // namespace engine
