/*
 * Owns the scene's objects and turns changes in their state into lifecycle hook calls. Creation,
 * enabling and the end of a construction scope lead to RefreshComponent, which decides on Awake,
 * OnEnable and OnDisable and fills the hook lists that the Run methods walk. Destruction has two
 * stages: DestroyNow runs the last hooks and empties the handles, while the memory stays until
 * EraseDestroyed. Hierarchy changes are queued and delivered together, apart from components that
 * asked to hear of a new parent at once.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    Clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    AttachRoot(object.transform());
    if (parent) {
        object.transform().SetParent(parent, false);
    }
    // Wakes the transform now, or leaves it to the end of the construction scope when one is open,
    // since RefreshComponent does nothing until then.
    RefreshComponent(object.transform());
    return object;
}

// Marks the whole subtree but leaves its final hooks and removal to ProcessDestructions. A later
// request for a marked child returns early, as the child goes with its parent.
void Scene::Destroy(SceneObject& object) {
    if (object.destroyRequested_ || object.destroyed_) {
        return;
    }
    MarkDestroyRequested(object);
    pendingObjectDestroy_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        throw std::invalid_argument("a Transform cannot be destroyed apart from its object");
    }
    if (component.destroyRequested_) {
        return;
    }
    component.destroyRequested_ = true;
    component.EndSequences();
    pendingComponentDestroy_.emplace_back(&component);
}

void Scene::DestroyImmediate(SceneObject& object) {
    if (object.destroyed_) {
        return;
    }
    MarkDestroyRequested(object);
    DestroyNow(object);
}

void Scene::DestroyImmediate(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        throw std::invalid_argument("a Transform cannot be destroyed apart from its object");
    }
    component.destroyRequested_ = true;
    component.EndSequences();
    DestroyNow(component);
}

void Scene::Clear() {
    // Rereads roots_ on each turn, so roots created by hooks along the way go too; the loop relies
    // on each destroyed root leaving the list.
    while (!roots_.empty()) {
        DestroyImmediate(roots_.back()->sceneObject());
    }
    EraseDestroyed();
    pendingObjectDestroy_.clear();
    pendingComponentDestroy_.clear();
    pendingStart_.clear();
    parentChanged_.clear();
    childrenChanged_.clear();
}

// Lists parents before children, inactive objects included. Siblings are pushed in reverse so the
// first pops first: with roots A and D, and B and C under A, the result is A, B, C, D.
std::vector<SceneObject*> Scene::AllObjects() const {
    std::vector<SceneObject*> all;
    std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        all.push_back(&t->sceneObject());
        stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
    return all;
}

// When several objects share the name, the first in hierarchy order wins.
SceneObject* Scene::Find(std::string_view name) const {
    for (SceneObject* object : AllObjects()) {
        if (object->name() == name) {
            return object;
        }
    }
    return nullptr;
}

// Roots may share a name, so a failed search below one moves on to the next. For "Car/Wheel/Bolt"
// the root must be named Car and Transform::Find gets "Wheel/Bolt"; without a slash the root
// itself is the answer.
SceneObject* Scene::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Transform* root : roots_) {
        if (root->sceneObject().name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return &root->sceneObject();
        }
        if (Transform* found = root->Find(path.substr(slash + 1))) {
            return &found->sceneObject();
        }
    }
    return nullptr;
}

// Objects from index firstObject_ on were created inside the scope; they stay asleep while the
// depth is above zero.
Scene::ConstructionScope::ConstructionScope(Scene& scene)
    : scene_(scene), firstObject_(scene.objects_.size()) {
    ++scene_.constructionDepth_;
}

Scene::ConstructionScope::~ConstructionScope() {
    if (abandoned_) {
        return;
    }
    // An inner scope leaves its objects for the outer one, whose first index is no higher and so
    // covers them.
    if (--scene_.constructionDepth_ > 0) {
        return;
    }
    // Wake the new hierarchies top-down; objects parented under existing ones
    // are woken from their own top.
    std::vector<Ref<SceneObject>> built;
    // Handles are collected because the hooks run below may create or destroy objects, which
    // changes objects_ or leaves entries dead.
    for (std::size_t i = firstObject_; i < scene_.objects_.size(); ++i) {
        built.emplace_back(scene_.objects_[i].get());
    }
    for (const Ref<SceneObject>& ref : built) {
        SceneObject* object = ref.get();
        if (!object || object->destroyed_) {
            continue;
        }
        Transform* parent = object->transform().parent();
        const bool parentBuiltHere =
            parent && std::any_of(built.begin(), built.end(), [&](const Ref<SceneObject>& other) {
                return other.get() == &parent->sceneObject();
            });
        // Only the tops are refreshed. If P, its child C, and X under an older object were built,
        // P and X are refreshed and C is reached through P.
        if (!parentBuiltHere) {
            scene_.RefreshSubtree(*object);
        }
    }
}

// Destroys the scope's objects newest first and frees them. DestroyNow takes children along, hence
// the destroyed_ check. Components that never woke get no OnDisable or OnDestroy.
void Scene::ConstructionScope::Abandon() {
    assert(!abandoned_ && "a construction scope is abandoned once");
    abandoned_ = true;
    --scene_.constructionDepth_;
    for (std::size_t i = scene_.objects_.size(); i-- > firstObject_;) {
        SceneObject& object = *scene_.objects_[i];
        if (!object.destroyed_) {
            object.destroyRequested_ = true;
            scene_.DestroyNow(object);
        }
    }
    scene_.EraseDestroyed();
}

void Scene::RefreshSubtree(SceneObject& object) {
    // Flags first, then hooks in hierarchy order (see UpdateActiveInHierarchy).
    object.SettleActiveFlags();
    // The subtree is listed before hooks run, so a hook that reparents objects cannot disturb the
    // walk.
    std::vector<SceneObject*> subtree;
    std::vector<Transform*> stack{&object.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->sceneObject());
        stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
    for (SceneObject* member : subtree) {
        // Indexed, because Awake or OnEnable may add components and move the vector's storage.
        for (std::size_t i = 0; i < member->components_.size(); ++i) {
            RefreshComponent(*member->components_[i]);
        }
    }
}

// Brings one component in line with its own and its object's state, running Awake and then
// OnEnable when both are due. Each flag is set before its hook is called, so a hook that leads
// back here, say through SetEnabled, does not get the same call again.
void Scene::RefreshComponent(Component& component) {
    if (constructionDepth_ > 0) {
        return;
    }
    SceneObject& object = *component.object_;
    if (object.destroyed_) {
        return;
    }
    if (object.activeInHierarchy_ && !component.awoken_) {
        component.awoken_ = true;
        Call(component, "Awake", [&] { component.Awake(); });
    }
    // Worked out after Awake, which may have disabled the component or deactivated its object.
    // DestroyNow clears awoken_, so a component destroyed by its own Awake stays out of the lists.
    const bool shouldLive =
        component.awoken_ && component.enabled_ && object.activeInHierarchy_ && !object.destroyed_;
    if (shouldLive && !component.live_) {
        component.live_ = true;
        if (component.hookMask_ & kHookUpdate) {
            update_.Add(component);
        }
        if (component.hookMask_ & kHookFixedUpdate) {
            fixedUpdate_.Add(component);
        }
        if (component.hookMask_ & kHookLateUpdate) {
            lateUpdate_.Add(component);
        }
        if (component.hookMask_ & kHookEarlyUpdate) {
            earlyUpdate_.Add(component);
        }
        // Disabling leaves started_ set, so switching a component off and on again does not repeat
        // Start.
        if (!component.started_) {
            pendingStart_.emplace_back(&component);
        }
        Call(component, "OnEnable", [&] { component.OnEnable(); });
    } else if (!shouldLive && component.live_) {
        component.live_ = false;
        Unregister(component);
        Call(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void Scene::Unregister(Component& component) {
    update_.Remove(component);
    fixedUpdate_.Remove(component);
    lateUpdate_.Remove(component);
    earlyUpdate_.Remove(component);
}

void Scene::RunPendingStarts() {
    // Start may enable more components; they start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* component = pendingStart_[i].get();
        // Entries can be stale: the component may be gone, switched off, queued twice by going off
        // and on, or already started by RunEarlyUpdate.
        if (component && component->live_ && !component->started_) {
            component->started_ = true;
            Call(*component, "Start", [&] { component->Start(); });
        }
    }
    pendingStart_.clear();
}

void Scene::RunEarlyUpdate() {
    earlyUpdate_.ForEach([](Component& c) {
        // EarlyUpdate comes before the frame's pending starts, so a new component is started here;
        // its pendingStart_ entry is skipped later.
        if (!c.started_) {
            c.started_ = true;
            Call(c, "Start", [&] { c.Start(); });
        }
        // Start may have switched it off.
        if (c.live_) {
            Call(c, "EarlyUpdate", [&] { c.EarlyUpdate(); });
        }
    });
}

void Scene::RunFixedUpdate() {
    RunPendingStarts();
    fixedUpdate_.ForEach([](Component& c) {
        if (c.started_) {
            Call(c, "FixedUpdate", [&] { c.FixedUpdate(); });
        }
    });
}

void Scene::RunUpdate() {
    RunPendingStarts();
    update_.ForEach([](Component& c) {
        if (c.started_) {
            Call(c, "Update", [&] { c.Update(); });
        }
    });
}

// Starts nothing itself: a component enabled during Update is already in this list but not
// started, so its first LateUpdate waits until a later pass has run Start.
void Scene::RunLateUpdate() {
    lateUpdate_.ForEach([](Component& c) {
        if (c.started_) {
            Call(c, "LateUpdate", [&] { c.LateUpdate(); });
        }
    });
}

void Scene::MarkDestroyRequested(SceneObject& object) {
    object.destroyRequested_ = true;
    for (const auto& component : object.components_) {
        component->EndSequences();
    }
    for (Transform* child : object.transform().children()) {
        MarkDestroyRequested(child->sceneObject());
    }
}

void Scene::ProcessDestructions() {
    // Hooks may request more destructions; they are carried out in this pass.
    while (!pendingObjectDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Ref<SceneObject>> objects;
        // Swapping the queue out lets hooks append requests without disturbing this loop; the
        // outer while picks them up.
        objects.swap(pendingObjectDestroy_);
        for (const Ref<SceneObject>& ref : objects) {
            if (SceneObject* object = ref.get(); object && !object->destroyed_) {
                DestroyNow(*object);
            }
        }
        std::vector<Ref<Component>> components;
        components.swap(pendingComponentDestroy_);
        for (const Ref<Component>& ref : components) {
            if (Component* component = ref.get()) {
                DestroyNow(*component);
            }
        }
    }
    EraseDestroyed();
}

void Scene::DestroyNow(SceneObject& object) {
    // Copied because each child detaches itself from this object's list as it is destroyed.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        if (!child->sceneObject().destroyed_) {
            DestroyNow(child->sceneObject());
        }
    }
    for (const auto& component : object.components_) {
        if (component->live_) {
            component->live_ = false;
            Unregister(*component);
            Call(*component, "OnDisable", [&] { component->OnDisable(); });
        }
    }
    // A separate pass, so the object's live components have had OnDisable before the first
    // OnDestroy.
    for (const auto& component : object.components_) {
        if (component->awoken_) {
            component->awoken_ = false;
            Call(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
    }
    Transform& transform = object.transform();
    Transform* parent = transform.parent();
    transform.DetachFromParent();
    if (parent && !parent->sceneObject().destroyRequested_ && !constructing()) {
        QueueChildrenChanged(*parent);
    }
    object.destroyed_ = true;
    // Handles read as empty from here on; the memory goes at the end of the pass.
    for (const auto& component : object.components_) {
        component->Invalidate();
    }
    object.Invalidate();
    hasDestroyed_ = true;
}

void Scene::DestroyNow(Component& component) {
    SceneObject& object = *component.object_;
    if (component.live_) {
        component.live_ = false;
        Unregister(component);
        Call(component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (component.awoken_) {
        component.awoken_ = false;
        Call(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    auto it = std::find_if(object.components_.begin(), object.components_.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    // Ownership moves to graveyard_ instead of ending here, so a component destroyed from its own
    // hook still exists when that hook resumes.
    if (it != object.components_.end()) {
        component.Invalidate();
        graveyard_.push_back(std::move(*it));
        object.components_.erase(it);
        object.hookMask_ = 0;
        for (const auto& owned : object.components_) {
            object.hookMask_ |= owned->hookMask_;
        }
    }
    hasDestroyed_ = true;
}

void Scene::EraseDestroyed() {
    if (!hasDestroyed_) {
        return;
    }
    // Components go first, while the objects their object_ points to still exist.
    graveyard_.clear();
    std::erase_if(objects_, [](const auto& object) { return object->destroyed_; });
    hasDestroyed_ = false;
}

// Descendants are queued as well, since their chain of parents changed too. Components that asked
// for it hear at once, and the later delivery skips them.
void Scene::QueueParentChanged(Transform& transform) {
    parentChanged_.emplace_back(&transform);
    const auto& components = transform.sceneObject().components_;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.live_ && component.parentChangedAtOnce_) {
            Call(component, "OnTransformParentChanged",
                 [&] { component.OnTransformParentChanged(); });
        }
    }
    for (Transform* child : transform.children()) {
        QueueParentChanged(*child);
    }
}

void Scene::QueueChildrenChanged(Transform& transform) {
    childrenChanged_.emplace_back(&transform);
}

// A transform queued three times is notified once. Parent changes go first, so child changes
// caused by their hooks are still delivered in this call, while new parent changes wait for the
// next.
void Scene::DeliverHierarchyNotifications() {
    auto deliver = [](std::vector<Ref<Transform>>& queue, const char* hookName,
                      void (Component::*hook)(), bool skipAtOnce) {
        std::vector<Ref<Transform>> pending;
        pending.swap(queue);
        std::unordered_set<const Transform*> seen;
        for (const Ref<Transform>& ref : pending) {
            Transform* transform = ref.get();
            if (!transform || !seen.insert(transform).second) {
                continue;
            }
            const auto& components = transform->sceneObject().components_;
            for (std::size_t i = 0; i < components.size(); ++i) {
                Component& component = *components[i];
                if (component.live_ && !(skipAtOnce && component.parentChangedAtOnce_)) {
                    Call(component, hookName, [&] { (component.*hook)(); });
                }
            }
        }
    };
    deliver(parentChanged_, "OnTransformParentChanged", &Component::OnTransformParentChanged, true);
    deliver(childrenChanged_, "OnTransformChildrenChanged", &Component::OnTransformChildrenChanged,
            false);
}

// With three roots, index 1 inserts before the second, while -1 or 3 appends.
void Scene::AttachRoot(Transform& transform, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(&transform);
    } else {
        roots_.insert(roots_.begin() + index, &transform);
    }
}

void Scene::DetachRoot(Transform& transform) {
    std::erase(roots_, &transform);
}

void Scene::SafeCall(Component& component, const char* hookName,
                     const std::function<void()>& hook) {
    Call(component, hookName, hook);
}

void Scene::LogHookFailure(Component& component, const char* hookName, const char* what) {
    Log::Error(component.GetType().name() + " on \"" + component.sceneObject().name() + "\" (" +
               hookName + "): " + what);
}

} // namespace engine
