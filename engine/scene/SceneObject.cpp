/*
 * Builds scene objects and keeps their component lists and active flags in step with the scene. An
 * object's effective flag combines its own flag with its parent's effective one, so a change flows
 * down the hierarchy: flags are settled first, then the scene refreshes the components of the
 * changed objects, which is where lifecycle hooks may run. Adding a component ends in the same
 * refresh.
 */
#include "engine/scene/SceneObject.h"

#include <stdexcept>

#include "engine/scene/Scene.h"

namespace engine {

const TypeInfo& SceneObject::ReflectedType() {
    static const TypeInfo& type =
        DefineType<SceneObject, Object>("SceneObject", 0, [](TypeBuilder<SceneObject>& t) {
            // Writes go through the setters, so a reflected write to activeSelf runs the whole
            // activation pass and one to layer is range-checked.
            t.Property("name", &SceneObject::name, &SceneObject::SetName)
                .Property("tag", &SceneObject::tag, &SceneObject::SetTag)
                .Property("layer", &SceneObject::layer, &SceneObject::SetLayer)
                .Property("activeSelf", &SceneObject::activeSelf, &SceneObject::SetActive);
        });
    return type;
}

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->object_ = this;
    transform_ = transform.get();
    // Stored directly, since AddComponent refuses a Transform; it therefore comes first in
    // components_, and no refresh happens here.
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw std::invalid_argument("layer must be in 0..31, got " + std::to_string(layer));
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void SceneObject::UpdateActiveInHierarchy() {
    // Every flag of the subtree is settled before any hook runs, so that an
    // Awake or OnEnable looking at its children sees them as they now are.
    std::vector<SceneObject*> changed;
    CollectActiveChanges(changed);
    for (SceneObject* object : changed) {
        if (!object->activeInHierarchy_) {
            for (const auto& component : object->components_) {
                component->EndSequences();
            }
        }
    }
    for (SceneObject* object : changed) {
        // By index, with the size read again each turn: a hook may add a component and reallocate
        // the vector, which would invalidate iterators.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            scene_->RefreshComponent(*object->components_[i]);
        }
    }
}

void SceneObject::CollectActiveChanges(std::vector<SceneObject*>& changed) {
    const Transform* parent = transform_->parent();
    const bool active = activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_);
    // An unchanged flag cannot alter anything below it, so the walk ends here. When a parent is
    // switched on over a child whose own flag is off, the child stays false and its descendants
    // are not visited.
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    changed.push_back(this);
    for (Transform* child : transform_->children()) {
        child->sceneObject().CollectActiveChanges(changed);
    }
}

// Recomputes the whole subtree without the early stop, so it also works on flags that do not agree
// yet, and it refreshes no component.
void SceneObject::SettleActiveFlags() {
    const Transform* parent = transform_->parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_);
    for (Transform* child : transform_->children()) {
        child->sceneObject().SettleActiveFlags();
    }
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get())) {
        throw std::invalid_argument("a scene object has exactly one Transform");
    }
    Component& added = *component;
    added.object_ = this;
    added.hookMask_ = added.GetType().hookMask();
    hookMask_ |= added.hookMask_;
    components_.push_back(std::move(component));
    // Last, because Awake and OnEnable may run inside it and need the owner, the hook mask and the
    // list entry in place.
    scene_->RefreshComponent(added);
    return added;
}

Component& SceneObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type || !type->IsA(Component::StaticType())) {
        throw std::invalid_argument("unknown component type \"" + std::string(typeName) + "\"");
    }
    std::unique_ptr<Object> created = type->Create();
    if (!created) {
        throw std::invalid_argument("component type \"" + std::string(typeName) + "\" is abstract");
    }
    return AddComponent(std::unique_ptr<Component>(static_cast<Component*>(created.release())));
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    return type ? GetComponent(*type) : nullptr;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : components_) {
        if (component->GetType().IsA(type)) {
            return component.get();
        }
    }
    return nullptr;
}

} // namespace engine
