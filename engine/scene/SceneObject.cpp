#include "engine/scene/SceneObject.h"

#include <stdexcept>

#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->object_ = this;
    transform_ = transform.get();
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
    const Transform* parent = transform_->parent();
    const bool active = activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_);
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    if (!active) {
        for (const auto& component : components_) {
            component->EndSequences();
        }
    }
    // Own components first, then children: hooks run in hierarchy order.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        scene_->RefreshComponent(*components_[i]);
    }
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        child->sceneObject().UpdateActiveInHierarchy();
    }
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get())) {
        throw std::invalid_argument("a scene object has exactly one Transform");
    }
    Component& added = *component;
    added.object_ = this;
    added.hookMask_ = added.GetType().hookMask();
    components_.push_back(std::move(component));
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
