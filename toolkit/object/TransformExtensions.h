#pragma once
// Static helpers over the scene hierarchy. Each takes the transform it works
// on first; a missing transform or a failed step yields none, never an error.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace toolkit {

class TransformExtensions {
public:
    // "/A/B" looks the rest up scene-wide by name or hierarchy path; otherwise
    // the pieces between slashes are walked from `t`: ".." to the parent, any
    // other name to the direct child of that name. An empty piece stays put.
    static engine::Transform* FindByPath(engine::Transform* t, std::string_view path);
    // The first direct child, in child order, that carries any of `tags`.
    static engine::Transform* FindChildWithTag(engine::Transform* transform,
                                               const std::vector<std::string>& tags);
    // The first child of the parent carrying any of `tags` (`transform` included);
    // none without a parent.
    static engine::Transform* FindBrotherWithTag(engine::Transform* transform,
                                                 const std::vector<std::string>& tags);
    // Number of ancestors: 0 for a root and for none.
    static int GetDepth(const engine::Transform* transform);
    // The topmost ancestor; none for a root or none.
    static engine::Transform* FindRootParent(engine::Transform* transform);
    // The T on the first direct child that has one; neither `t` nor deeper levels.
    template <typename T> static T* GetComponentInChildrenNoRecursion(const engine::Transform* t) {
        if (!t) {
            return nullptr;
        }
        for (const engine::Transform* child : t->children()) {
            if (T* found = child->sceneObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // Moves `t` the fraction `Force` (clamped to [0, 1]) of the way to
    // `Target`'s pose, in world or local space.
    static void FollowToTarget(engine::Transform* t, const engine::Transform* Target, float Force,
                               bool WorldSpace);
};

} // namespace toolkit
