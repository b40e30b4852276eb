#pragma once
// A named node of the scene: tag, layer, active flag, a Transform and an
// ordered list of owned components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    // Reflection of its name, tag, layer and active flag (properties only).
    // Not named StaticType: references to scene objects in files stay plain
    // object references, never "that object's component".
    static const TypeInfo& ReflectedType();

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer); // 0..31
    // The id the object had in the file it was loaded from (empty otherwise).
    const std::string& fileId() const { return fileId_; }
    void SetFileId(std::string id) { fileId_ = std::move(id); }
    // The template this object's hierarchy was instantiated from (its root only).
    const std::string& templatePath() const { return templatePath_; }
    void SetTemplatePath(std::string path) { templatePath_ = std::move(path); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyRequested() const { return destroyRequested_; }

    Transform& transform() const { return *transform_; }

    template <typename T> T& AddComponent() {
        return static_cast<T&>(AddComponent(std::make_unique<T>()));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    // By registered type name; throws std::invalid_argument for unknown or abstract types.
    Component& AddComponent(std::string_view typeName);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether any of its components' classes overrides `hook`, enabled or not.
    bool Overrides(HookBit hook) const { return (hookMask_ & hook) != 0; }

    template <typename T> T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* cast = dynamic_cast<T*>(component.get())) {
                return cast;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }
    // Nearest first: this object, then its parent, and so on.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const SceneObject& object = t->sceneObject();
            if (includeInactive || object.activeInHierarchy()) {
                if (T* found = object.GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (includeInactive || t->sceneObject().activeInHierarchy()) {
                t->sceneObject().AppendComponents(found);
            }
        }
        return found;
    }
    // Depth first, this object first.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const Transform* child : transform_->children()) {
            if (T* found = child->sceneObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // By registered type name (the type or a derived one).
    Component* GetComponent(std::string_view typeName) const;
    Component* GetComponent(const TypeInfo& type) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <typename T> void AppendComponents(std::vector<T*>& found) const {
        for (const auto& component : components_) {
            if (auto* cast = dynamic_cast<T*>(component.get())) {
                found.push_back(cast);
            }
        }
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        AppendComponents(found);
        for (const Transform* child : transform_->children()) {
            child->sceneObject().CollectInChildren(found, includeInactive);
        }
    }
    void UpdateActiveInHierarchy();
    void CollectActiveChanges(std::vector<SceneObject*>& changed);
    void SettleActiveFlags();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string fileId_;
    std::string templatePath_;
    int layer_ = 0;
    bool activeSelf_ = true;
    std::uint32_t hookMask_ = 0; // of all its components
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine
