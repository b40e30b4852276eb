/*
 * Awake goes through icons once and builds a child object for each sprite, so later changes to the
 * list have no effect. No positions are set here; arranging the children is left to others.
 */
#include "toolkit/character/IconPreview.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace toolkit {

const engine::TypeInfo& IconPreview::StaticType() {
    using C = IconPreview;
    static const engine::TypeInfo& type =
        engine::DefineComponent<C, engine::Behaviour>("IconPreview", [](engine::TypeBuilder<C>& t) {
            t.Field("icons", &C::icons).Field("icon", &C::icon);
        });
    return type;
}

void IconPreview::Awake() {
    for (std::size_t i = 0; i < icons.size(); ++i) {
        engine::SceneObject& object =
            scene().CreateObject("icon" + std::to_string(i), &transform());
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Image>().sprite = icons[i];
        // Overwritten on each pass: three sprites leave it at "icon2", and an empty list leaves it
        // unchanged.
        icon = &object;
    }
}

} // namespace toolkit
