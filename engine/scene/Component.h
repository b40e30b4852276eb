#pragma once
// Base of every behaviour attached to a scene object. The scene calls the
// lifecycle hooks (see Scene.h for the order); a class registers itself with
// DefineComponent so scene files can name it and the scene learns which
// per-frame hooks it overrides (only those are called).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;
class Collider;
struct Collision;

enum HookBit : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookCollisionStay = 1u << 3, // delivered only to classes that override it
    kHookEarlyUpdate = 1u << 4,
};

// Declares the reflection entry points of a component class.
#define ENGINE_COMPONENT(Class, Base)                                                              \
public:                                                                                            \
    using Super = Base;                                                                            \
    static const ::engine::TypeInfo& StaticType();                                                 \
    const ::engine::TypeInfo& GetType() const override {                                           \
        return StaticType();                                                                       \
    }                                                                                              \
    template <typename> friend constexpr std::uint32_t(::engine::detail::HookMaskOf)();

namespace detail {
template <typename T> constexpr std::uint32_t HookMaskOf();
}

class Component : public Object {
public:
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    Component() = default;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *object_; }
    // False for instances not on any object (a type's default values, say).
    bool attached() const { return object_ != nullptr; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Enabled flag of this component; hooks run only while enabled and active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    // Whether the class overrides `hook` (a HookBit).
    bool Overrides(HookBit hook) const { return (hookMask_ & hook) != 0; }
    // True once Destroy was requested for this component or its object.
    bool IsDestroyRequested() const;

    // Lookups on this object, its parents or its children. They need SceneObject
    // complete where they are used (the defaulted O defers that check): include
    // "engine/scene/SceneObject.h".
    template <typename T, typename O = SceneObject> T* GetComponent() const {
        return static_cast<const O*>(object_)->template GetComponent<T>();
    }
    template <typename T, typename O = SceneObject>
    T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<const O*>(object_)->template GetComponentInParent<T>(includeInactive);
    }
    template <typename T, typename O = SceneObject>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<const O*>(object_)->template GetComponentInChildren<T>(includeInactive);
    }
    template <typename T, typename O = SceneObject> std::vector<T*> GetComponents() const {
        return static_cast<const O*>(object_)->template GetComponents<T>();
    }
    template <typename T, typename O = SceneObject>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return static_cast<const O*>(object_)->template GetComponentsInChildren<T>(includeInactive);
    }

    // Lifecycle hooks, in lifecycle order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Once per frame after input is sampled and before the fixed steps (also in
    // frames that take none): for code whose answer to this frame's input must
    // reach this frame's physics.
    virtual void EarlyUpdate() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

    // Physics notifications (raised by the physics layer).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnJointBreak(float /*breakForce*/) {}
    virtual void OnParticleCollision(SceneObject& /*other*/) {}

    // A press that began on one of this object's colliders (through the main
    // camera) and its release, wherever the release happens.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}

protected:
    // Asks for OnTransformParentChanged from inside SetParent instead of at the
    // end of the frame (for components that record poses relative to the parent).
    void ReceiveParentChangedAtOnce() { parentChangedAtOnce_ = true; }

    // Ends the component's timed sequences; called when its object is
    // deactivated or destruction is requested. Behaviours override it.
    virtual void EndSequences() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class HookList;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // OnEnable delivered, OnDisable not yet
    bool started_ = false;
    bool destroyRequested_ = false;
    bool parentChangedAtOnce_ = false;
    std::uint32_t hookMask_ = 0;
    int hookSlots_[4] = {-1, -1, -1, -1};
};

namespace detail {
// A class overrides a hook when taking its address no longer names the base's.
template <typename T> constexpr std::uint32_t HookMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        mask |= kHookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::EarlyUpdate), void (Component::*)()>) {
        mask |= kHookEarlyUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        mask |= kHookFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        mask |= kHookLateUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay),
                                  void (Component::*)(const Collision&)>) {
        mask |= kHookCollisionStay;
    }
    return mask;
}
} // namespace detail

// Registers component class T (base B) under `name`; call from T::StaticType().
template <typename T, typename B>
const TypeInfo& DefineComponent(std::string name,
                                const std::function<void(TypeBuilder<T>&)>& describe = {}) {
    return DefineType<T, B>(std::move(name), detail::HookMaskOf<T>(), describe);
}

} // namespace engine
