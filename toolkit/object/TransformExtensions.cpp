/*
 * Searches the transform hierarchy by path or tag, measures it, and eases one transform towards
 * another. Path lookups split on a leading slash: with it the scene is searched, without it the
 * path is walked piece by piece from the given transform. The tag searches share one test and look
 * at a single level of children. Nothing is kept between calls.
 */
#include "toolkit/object/TransformExtensions.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace toolkit {

namespace {

// An empty tag list matches nothing.
bool CarriesAnyTag(const engine::Transform& transform, const std::vector<std::string>& tags) {
    return std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) {
        return transform.sceneObject().CompareTag(tag);
    });
}

engine::Transform* StepAlongPath(engine::Transform& current, std::string_view piece) {
    if (piece.empty()) {
        return &current;
    }
    if (piece == "..") {
        // Above a root there is no parent, so this yields null and ends the walk in FindByPath.
        return current.parent();
    }
    for (engine::Transform* child : current.children()) {
        // When several children share the name, the first in child order wins.
        if (child->sceneObject().name() == piece) {
            return child;
        }
    }
    return nullptr;
}

engine::Transform* FindSceneWide(const engine::Transform& from, std::string_view path) {
    engine::Scene& scene = from.scene();
    // A bare name such as "Arm" goes to the name search, and "Body/Arm" to the hierarchy path
    // search.
    engine::SceneObject* found =
        path.find('/') == std::string_view::npos ? scene.Find(path) : scene.FindByPath(path);
    return found ? &found->transform() : nullptr;
}

} // namespace

engine::Transform* TransformExtensions::FindByPath(engine::Transform* t, std::string_view path) {
    if (!t) {
        return nullptr;
    }
    if (path.starts_with('/')) {
        return FindSceneWide(*t, path.substr(1));
    }
    engine::Transform* current = t;
    std::size_t start = 0;
    while (current) {
        const std::size_t slash = path.find('/', start);
        // For "../Arm" the first pass takes ".." and the second "Arm". On the last piece slash is
        // npos, and substr cuts the oversized count at the end of the path. An empty path is one
        // empty piece and returns the start itself.
        current = StepAlongPath(*current, path.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return current;
}

engine::Transform* TransformExtensions::FindChildWithTag(engine::Transform* transform,
                                                         const std::vector<std::string>& tags) {
    if (!transform) {
        return nullptr;
    }
    for (engine::Transform* child : transform->children()) {
        if (CarriesAnyTag(*child, tags)) {
            return child;
        }
    }
    return nullptr;
}

engine::Transform* TransformExtensions::FindBrotherWithTag(engine::Transform* transform,
                                                           const std::vector<std::string>& tags) {
    // A root passes a null parent on, which FindChildWithTag answers with null.
    return transform ? FindChildWithTag(transform->parent(), tags) : nullptr;
}

int TransformExtensions::GetDepth(const engine::Transform* transform) {
    int depth = 0;
    for (const engine::Transform* t = transform ? transform->parent() : nullptr; t;
         t = t->parent()) {
        ++depth;
    }
    return depth;
}

engine::Transform* TransformExtensions::FindRootParent(engine::Transform* transform) {
    // A root is told apart here because root() would otherwise hand back the transform itself.
    if (!transform || !transform->parent()) {
        return nullptr;
    }
    return &transform->root();
}

void TransformExtensions::FollowToTarget(engine::Transform* t, const engine::Transform* Target,
                                         float Force, bool WorldSpace) {
    if (!t || !Target) {
        return;
    }
    // Repeated calls cover a fraction of what remains: at 0.5, a distance of 8 shrinks to 4, then
    // 2.
    const float f = std::clamp(Force, 0.0f, 1.0f);
    if (WorldSpace) {
        t->SetPositionAndRotation(t->position() + (Target->position() - t->position()) * f,
                                  engine::Quaternion::Slerp(t->rotation(), Target->rotation(), f));
    } else {
        // The local values are compared as they stand, so under different parents the two can
        // still end up apart in the world.
        t->SetLocalPosition(t->localPosition() +
                            (Target->localPosition() - t->localPosition()) * f);
        t->SetLocalRotation(
            engine::Quaternion::Slerp(t->localRotation(), Target->localRotation(), f));
    }
}

} // namespace toolkit
