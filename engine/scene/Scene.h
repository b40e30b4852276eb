#pragma once
// Owns every scene object. Runs the lifecycle:
//  - Awake runs when a component first finds its object active, then OnEnable;
//    both before AddComponent, SetActive(true) or a construction scope returns.
//  - OnDisable runs at once on deactivation or disabling.
//  - Start runs once before the component's first EarlyUpdate, FixedUpdate or
//    Update; a component with EarlyUpdate starts alone, just before its first
//    one, so the others keep their place in the frame.
//  - Destroy is carried out at the end of the frame: children before parents,
//    OnDisable then OnDestroy; DestroyImmediate does the same at once.
//  - Parent-changed and children-changed notifications are delivered at the
//    end of the frame, after destructions; a component that asked for it gets
//    parent-changed at once, inside SetParent.
// A hook that throws is logged with the component's type and object name and
// abandoned; the caller goes on.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/HookList.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object at the origin, under `parent` (nullptr: a root).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Deferred destruction of an object (with its children) or of one component.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Destroys every object at once (scene unload).
    void Clear();

    const std::vector<Transform*>& roots() const { return roots_; }
    // Every object, depth first in hierarchy order.
    std::vector<SceneObject*> AllObjects() const;
    // The first object (depth first) with this name, active or not.
    SceneObject* Find(std::string_view name) const;
    // "Root/Child/Grandchild" from a root.
    SceneObject* FindByPath(std::string_view path) const;
    template <typename T> std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Transform* root : roots_) {
            auto part = root->sceneObject().GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }
    template <typename T> T* FindComponent(bool includeInactive = false) const {
        for (Transform* root : roots_) {
            if (T* found = root->sceneObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    std::size_t objectCount() const { return objects_.size(); }
    // The active and enabled T of this scene that chose to be listed (made on
    // first use; a const scene reads it too, and the list stays the same).
    template <typename T> LiveList<T>& live() const {
        auto& list = liveLists_[std::type_index(typeid(T))];
        if (!list) {
            list = std::make_unique<LiveList<T>>();
        }
        return static_cast<LiveList<T>&>(*list);
    }

    // While a construction scope is open, new objects and components stay
    // dormant; closing the outermost scope runs Awake/OnEnable over them in
    // hierarchy order. Used when building hierarchies from files.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Scene& scene);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
        // Drops everything built in this scope without running any hook.
        void Abandon();

    private:
        Scene& scene_;
        std::size_t firstObject_;
        bool abandoned_ = false;
    };
    bool constructing() const { return constructionDepth_ > 0; }

    // Frame phases, called by the world.
    void RunPendingStarts();
    void RunEarlyUpdate();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestructions();
    void DeliverHierarchyNotifications();

    // Calls `hook` on `component`, logging and swallowing what it throws.
    static void SafeCall(Component& component, const char* hookName,
                         const std::function<void()>& hook);
    template <typename F> static void Call(Component& component, const char* hookName, F&& hook) {
        try {
            hook();
        } catch (const std::exception& error) {
            LogHookFailure(component, hookName, error.what());
        } catch (...) {
            LogHookFailure(component, hookName, "unknown exception");
        }
    }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;

    static void LogHookFailure(Component& component, const char* hookName, const char* what);
    void RefreshComponent(Component& component);
    void RefreshSubtree(SceneObject& object);
    void MarkDestroyRequested(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void Unregister(Component& component);
    void EraseDestroyed();
    void QueueParentChanged(Transform& transform);
    void QueueChildrenChanged(Transform& transform);
    void AttachRoot(Transform& transform, int index = -1);
    void DetachRoot(Transform& transform);

    // First, so the lists outlive every member that may still leave them.
    mutable std::unordered_map<std::type_index, std::unique_ptr<LiveListBase>> liveLists_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    HookList update_{0};
    HookList fixedUpdate_{1};
    HookList lateUpdate_{2};
    HookList earlyUpdate_{3};
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> pendingObjectDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<Ref<Transform>> parentChanged_;
    std::vector<Ref<Transform>> childrenChanged_;
    std::vector<std::unique_ptr<Component>> graveyard_;
    int constructionDepth_ = 0;
    bool hasDestroyed_ = false;
};

} // namespace engine
