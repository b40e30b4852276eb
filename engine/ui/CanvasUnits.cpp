#include "engine/ui/CanvasUnits.h"

#include <algorithm>
#include <tuple>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLookup.h"

namespace engine {

namespace {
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
        const auto* nested = FindUiComponent<Canvas>(object);
        if (nested && nested->isActiveAndEnabled() && nested->overrideSorting) {
            return;
        }
    }
    const auto* mask = FindUiComponent<Mask>(object);
    const bool hidesGraphic = mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic;
    const TypeInfo& graphicType = Graphic::StaticType();
    for (const auto& component : object.components()) {
        if (component->GetType().IsA(graphicType) && component->isActiveAndEnabled()) {
            auto* graphic = static_cast<Graphic*>(component.get());
            unit.items.push_back(UiItem{graphic, !hidesGraphic, clip.on, clip.rect});
        }
    }
    const auto* rectMask = FindUiComponent<RectMask2D>(object);
    const bool masks =
        (mask && mask->isActiveAndEnabled()) || (rectMask && rectMask->isActiveAndEnabled());
    if (masks && !unit.worldSpace) {
        if (auto* rect = FindUiComponent<RectTransform>(object)) {
            const Rect area = rect->GetScreenRect();
            clip.rect = clip.on ? Intersect(clip.rect, area) : area;
            clip.on = true;
        }
    }
    for (Transform* child : object.transform().children()) {
        Walk(child->sceneObject(), unit, clip, false);
    }
}

// The live canvases of `scene` that start a unit (roots, and nested ones that
// sort themselves), in no set order, without items.
std::vector<CanvasUnit> LiveUnits(const Scene& scene) {
    std::vector<CanvasUnit> units;
    for (Canvas* canvas : Canvas::live(scene)) {
        const bool root = canvas->isRootCanvas();
        if (root || canvas->overrideSorting) {
            const Canvas& top = root ? *canvas : canvas->rootCanvas();
            const bool worldSpace = top.renderMode == Canvas::RenderMode::WorldSpace;
            units.push_back(CanvasUnit{canvas, worldSpace, {}});
        }
    }
    return units;
}

// Depth-first scene order as sibling indices from the root down, then the
// canvas's place among its object's components.
std::vector<int> HierarchyKey(const Canvas& canvas) {
    std::vector<int> key;
    for (const Transform* t = &canvas.transform(); t; t = t->parent()) {
        key.push_back(t->GetSiblingIndex());
    }
    std::reverse(key.begin(), key.end());
    const auto& components = canvas.sceneObject().components();
    const auto own = std::find_if(components.begin(), components.end(), [&](const auto& component) {
        return component.get() == &canvas;
    });
    key.push_back(static_cast<int>(own - components.begin()));
    return key;
}

// World-space units first, then by sorting order, ties in hierarchy order.
void SortBackToFront(std::vector<CanvasUnit>& units) {
    struct Keyed {
        CanvasUnit unit;
        std::vector<int> key;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(units.size());
    for (CanvasUnit& unit : units) {
        std::vector<int> key = HierarchyKey(*unit.canvas);
        keyed.push_back(Keyed{std::move(unit), std::move(key)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::forward_as_tuple(!a.unit.worldSpace, a.unit.canvas->sortingOrder, a.key) <
               std::forward_as_tuple(!b.unit.worldSpace, b.unit.canvas->sortingOrder, b.key);
    });
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = std::move(keyed[i].unit);
    }
}

// A change at one transform moves what lies below it, so it concerns every
// unit whose root it is above, at or below.
bool Concerns(const Transform& changed, const Transform& unitRoot) {
    return changed.IsChildOf(unitRoot) || unitRoot.IsChildOf(changed);
}

void LayOut(const Scene& scene, const std::vector<CanvasUnit>& units) {
    for (const CanvasUnit& unit : units) {
        unit.canvas->FitRootToScreen();
    }
    std::vector<const Transform*> changed;
    for (RectTransform* rect : RectTransform::live(scene)) {
        if (rect->LayoutChanged()) {
            changed.push_back(&rect->transform());
        }
    }
    if (changed.empty()) {
        return;
    }
    for (const CanvasUnit& unit : units) {
        const Transform& top = unit.canvas->transform();
        if (std::any_of(changed.begin(), changed.end(),
                        [&](const Transform* at) { return Concerns(*at, top); })) {
            RectTransform& root = unit.canvas->rectTransform();
            root.SyncLayoutUpward();
            root.SyncLayoutDownward();
        }
    }
    // Every record, not only the changed ones: layout moved others, and a
    // RectTransform that came or went above one changes how it is placed.
    for (RectTransform* rect : RectTransform::live(scene)) {
        rect->MarkLaidOut();
    }
}
} // namespace

void UpdateCanvasLayout(const Scene& scene) {
    LayOut(scene, LiveUnits(scene));
}

std::vector<CanvasUnit> CollectCanvasUnits(const Scene& scene) {
    std::vector<CanvasUnit> units = LiveUnits(scene);
    LayOut(scene, units);
    for (CanvasUnit& unit : units) {
        Walk(unit.canvas->sceneObject(), unit, Clip{}, true);
    }
    // Before the sort, which keys every unit: a closed menu's unit draws and hits nothing.
    std::erase_if(units, [](const CanvasUnit& unit) { return unit.items.empty(); });
    SortBackToFront(units);
    return units;
}

} // namespace engine
