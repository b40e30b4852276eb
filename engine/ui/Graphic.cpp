/*
 * Gives a widget its serialised colour and raycast flag and access to its RectTransform and
 * canvas; Awake adds the RectTransform that rectTransform() relies on.
 */
#include "engine/ui/Graphic.h"

#include <cassert>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const TypeInfo& Graphic::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Graphic, Component>("Graphic", [](TypeBuilder<Graphic>& t) {
            t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
        });
    return type;
}

RectTransform& Graphic::rectTransform() const {
    RectTransform* rect = GetComponent<RectTransform>();
    assert(rect && "a graphic's object has a RectTransform (added in Awake)");
    // With asserts compiled out, a missing RectTransform is added here, so the dereference below
    // never sees null.
    if (!rect) {
        rect = &sceneObject().AddComponent<RectTransform>();
    }
    return *rect;
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

// Takes every point as a hit, with no test of shape.
bool Graphic::HitsLocalPoint(const Vector2&) const {
    return true;
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) {
        sceneObject().AddComponent<RectTransform>();
    }
}

} // namespace engine
