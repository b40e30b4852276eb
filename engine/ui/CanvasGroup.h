#pragma once
// Fades and disables a whole subtree of the interface at once: its alpha
// multiplies every graphic below, and it can make the subtree ignore the
// pointer or its widgets non-interactable.

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup final : public Component {
    ENGINE_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1.0f;         // 0..1
    bool interactable = true;   // widgets below can be worked
    bool blocksRaycasts = true; // graphics below are hit by the pointer
    bool ignoreParentGroups = false;

    // The product of the alphas of the groups over `component` (1 without any).
    static float AlphaAt(const Component& component);
    // Whether every group over `component` lets the pointer hit it.
    static bool BlocksRaycastsAt(const Component& component);
    // Whether every group over `component` lets its widgets be worked.
    static bool InteractableAt(const Component& component);
};

} // namespace engine
