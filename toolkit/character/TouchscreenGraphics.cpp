/*
 * Holds small helpers for drawing on-screen controls: tinting a graphic as shown or hidden, and
 * moving one under a screen point.
 */
#include "toolkit/character/TouchscreenGraphics.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace toolkit {

void TouchscreenGraphics::Show(engine::Graphic& graphic, bool active, const engine::Color& shown) {
    // Hiding changes only the colour, so the graphic's object stays active.
    graphic.color = active ? shown : kHidden;
}

void TouchscreenGraphics::PlaceAt(engine::RectTransform& placed, engine::RectTransform& space,
                                  const engine::Canvas* canvas, engine::Vector2 screenPixel) {
    engine::Vector2 local;
    // A canvas without an event camera, or no canvas, passes null as the camera. The result is
    // written only on success, so a miss keeps the last position.
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            space, screenPixel, canvas ? canvas->eventCamera() : nullptr, local)) {
        placed.anchoredPosition = local;
    }
}

engine::RectTransform* TouchscreenGraphics::ParentRect(const engine::Graphic& graphic) {
    engine::Transform* parent = graphic.transform().parent();
    return parent ? parent->sceneObject().GetComponent<engine::RectTransform>() : nullptr;
}

} // namespace toolkit
