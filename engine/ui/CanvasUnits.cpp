#include "engine/ui/CanvasUnits.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool StartsOwnUnit(const Canvas& canvas) {
    return canvas.isActiveAndEnabled() && (canvas.isRootCanvas() || canvas.overrideSorting);
}

Rect Intersect(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()),
                            std::max(std::min(a.xMax(), b.xMax()), std::max(a.xMin(), b.xMin())),
                            std::max(std::min(a.yMax(), b.yMax()), std::max(a.yMin(), b.yMin())));
}

struct Clip {
    bool on = false;
    Rect rect;
};

void Walk(SceneObject& object, CanvasUnit& unit, Clip clip, bool isRoot) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (!isRoot) {
        const Canvas* nested = object.GetComponent<Canvas>();
        if (nested && nested->isActiveAndEnabled() && nested->overrideSorting) {
            return;
        }
    }
    const Mask* mask = object.GetComponent<Mask>();
    const bool hidesGraphic = mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic;
    for (const auto& component : object.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic && graphic->isActiveAndEnabled()) {
            unit.items.push_back(UiItem{graphic, !hidesGraphic, clip.on, clip.rect});
        }
    }
    const auto* rectMask = object.GetComponent<RectMask2D>();
    const bool masks =
        (mask && mask->isActiveAndEnabled()) || (rectMask && rectMask->isActiveAndEnabled());
    if (masks && !unit.worldSpace) {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            const Rect area = rect->GetScreenRect();
            clip.rect = clip.on ? Intersect(clip.rect, area) : area;
            clip.on = true;
        }
    }
    for (Transform* child : object.transform().children()) {
        Walk(child->sceneObject(), unit, clip, false);
    }
}
} // namespace

std::vector<CanvasUnit> CollectCanvasUnits(const Scene& scene) {
    std::vector<CanvasUnit> units;
    for (Canvas* canvas : scene.FindComponents<Canvas>()) {
        if (!StartsOwnUnit(*canvas)) {
            continue;
        }
        CanvasUnit unit;
        unit.canvas = canvas;
        unit.worldSpace = canvas->rootCanvas().renderMode == Canvas::RenderMode::WorldSpace;
        RectTransform& root = canvas->rectTransform();
        root.SyncLayoutUpward();
        root.SyncLayoutDownward();
        Walk(canvas->sceneObject(), unit, Clip{}, true);
        units.push_back(std::move(unit));
    }
    std::stable_sort(units.begin(), units.end(), [](const CanvasUnit& a, const CanvasUnit& b) {
        if (a.worldSpace != b.worldSpace) {
            return a.worldSpace;
        }
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    return units;
}

} // namespace engine
