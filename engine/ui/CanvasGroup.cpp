/*
 * Works out the combined effect of the groups over a component. The three queries share
 * ForEachGroup, which climbs from the component's own object towards the root afresh on each call,
 * so a changed field counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& CanvasGroup::StaticType() {
    static const TypeInfo& type =
        DefineComponent<CanvasGroup, Component>("CanvasGroup", [](TypeBuilder<CanvasGroup>& t) {
            t.Field("alpha", &CanvasGroup::alpha)
                .Field("interactable", &CanvasGroup::interactable)
                .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
        });
    return type;
}

namespace {
// Calls `visit` on each enabled group from `component` upwards until one ignores its parents.
template <typename F> void ForEachGroup(const Component& component, F&& visit) {
    for (const Transform* t = &component.transform(); t; t = t->parent()) {
        for (CanvasGroup* group : t->sceneObject().GetComponents<CanvasGroup>()) {
            // Passed over before ignoreParentGroups is read, so a disabled group cannot end the
            // climb.
            if (!group->enabled()) {
                continue;
            }
            visit(*group);
            // Leaves both loops: this group has counted, but later ones on the same object do not.
            if (group->ignoreParentGroups) {
                return;
            }
        }
    }
}
} // namespace

float CanvasGroup::AlphaAt(const Component& component) {
    float alpha = 1.0f;
    // Nested groups of 0.5 and 0.4 give 0.2. The clamp keeps an alpha of 3 from undoing another
    // group's fade.
    ForEachGroup(component, [&](const CanvasGroup& g) { alpha *= Mathf::Clamp01(g.alpha); });
    return alpha;
}

bool CanvasGroup::BlocksRaycastsAt(const Component& component) {
    bool blocks = true;
    ForEachGroup(component, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::InteractableAt(const Component& component) {
    bool interactable = true;
    ForEachGroup(component,
                 [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

} // namespace engine
